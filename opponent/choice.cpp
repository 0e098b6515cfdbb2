// chooseComputerMove: deepen the search within the level's budget, then draw one root
// move with weights that grow with the square of its score.
#include "opponent/choice.h"

#include "engine/clock.h"
#include "engine/movegen.h"
#include "opponent/trace_text.h"
#include "opponent/weights.h"

namespace otak {

namespace {

// Levels above 3 fall into the default case and get the settings of level 3, and levelSettings
// lifts negative ones to 0 first, so -1 plays as level 0 and 7 as level 3.
LevelSettings clampedLevel(int level) {
    switch (level) {
    case 0:
        return {1000, 4, 1};
    case 1:
        return {1000, 4, 4};
    case 2:
        return {1000, kDeepestSearch, 6};
    default:
        return {4000, kDeepestSearch, 8};
    }
}

// After each iteration the trace shows the root moves best first with their scores.
class TraceEachIteration : public IterationObserver {
public:
    TraceEachIteration(Search& search, TraceSink& sink, int rootCount)
        : search_(search), sink_(sink), rootCount_(rootCount) {}

    // Search::deepen sorts the root moves before it calls this, so entry j and score j belong to
    // the same move. The text is rebuilt from empty each time, so only the latest iteration shows.
    void afterIteration(int, int reached) override {
        const MoveList& list = movesOf(search_.root());
        const std::int32_t* rootScores = search_.rootScores();
        TraceText& traceText = search_.trace();
        traceText.clear();
        for (int j = 0; j < rootCount_; ++j) {
            const int key = list.entries[j].key;
            traceText.append("(");
            // The key is split into two numbers by 16: key 37 prints as (5,2).
            traceText.append(key % 16);
            traceText.append(",");
            traceText.append(key / 16);
            traceText.append(") : ");
            traceText.append(rootScores[j]);
            traceText.append("\n");
        }
        traceText.append(search_.nodeCount());
        traceText.append(" nodes \n");
        traceText.append(reached);
        traceText.append(" plies \n");
        sink_.setText(traceText.text());
    }

private:
    Search& search_;
    TraceSink& sink_;
    int rootCount_;
};

// The generator is advanced before the total is tested, so a draw uses up one number even when the
// total is 0. That case returns 0, as the remainder would divide by zero.
std::int64_t drawRoll(RandomGenerator& random, std::int64_t total) {
    const std::int64_t r = random.next();
    return total == 0 ? 0 : r % total;
}

}  // namespace

LevelSettings levelSettings(int level) { return clampedLevel(level < 0 ? 0 : level); }

// A scale other than 1 rounds to the nearest millisecond: 1000 at 0.0625 is 62.5 and becomes 63.
int scaledBudget(int budgetMs, double budgetScale) {
    return budgetScale == 1.0 ? budgetMs : static_cast<int>(budgetMs * budgetScale + 0.5);
}

int chooseComputerMove(Search& search, BoardState& position, const ChoiceRequest& request, TraceSink& trace) {
    const std::int32_t t0 = readClock();
    if (t0 == -1) FatalError("Have I been running too long?");
    const LevelSettings level = levelSettings(request.level);
    std::int32_t deadline = t0 + scaledBudget(level.budgetMs, request.budgetScale);
    TraceText& traceText = search.trace();
    // With a single root move deepen runs no iteration and the observer never clears the text, so
    // it must start empty here.
    traceText.clear();

    generateMoves(position);
    MoveList& list = movesOf(position);
    const int c = list.entryCount;
    search.beginRoot(position);
    // Nothing to choose: claiming entry 0 would hand the window a move that does not exist.
    if (c == 0) return -1;
    TraceEachIteration observer(search, trace, c);
    search.deepen(deadline, level.depthCap, &observer);
    // Stopped from another thread: whoever stopped it wants no move.
    if (search.stopRequested()) return -1;

    RandomGenerator& random = search.random();
    random.seed(request.seeded ? request.seed : static_cast<std::uint32_t>(calendarSeconds()));

    std::int32_t* rootScores = search.rootScores();
    const Weights weights = signedSquareWeights(rootScores, c);
    const std::int64_t total = weights.total;

    std::int64_t roll = drawRoll(random, total);
    // Keeping the smallest roll pulls the draw towards the low end of the range: at level 0, rolls
    // of 70 and 12 leave 12. Level 3 takes the smallest of nine.
    if (position[stage] == KasMove) {
        for (int e = 0; e < level.extraRolls; ++e) {
            const std::int64_t another = drawRoll(random, total);
            if (another < roll) roll = another;
        }
    }
    // Appended without clearing, so the draw appears below the last iteration's move list.
    traceText.append("Total points: ");
    traceText.append(total);
    traceText.append("\nRoll: ");
    traceText.append(roll);
    traceText.append("\n");

    const int k = pickByRoll(rootScores, c, weights, roll);
    traceText.append(static_cast<std::int64_t>(k));
    traceText.append("\n");

    // k indexes the sorted list and its scores alike, so neither may be reordered before this
    // copy. The chosen move goes to the front before the count drops to 1, hence the return value
    // 0 rather than k.
    list.entries[0] = list.entries[k];
    list.entryCount = 1;
    trace.setText(traceText.text());
    return 0;
}

}  // namespace otak
