#include "opponent/review.h"

#include "engine/clock.h"
#include "opponent/search_stacks.h"

namespace otak {

namespace {

// The root scores of the deepest iteration that the deadline did not cut short, kept by
// ordinal: the search sorts the list after every iteration, finished or not.
class FinishedScores : public IterationObserver {
public:
    explicit FinishedScores(Search& search) : search_(search) {}

    void afterIteration(int depth, int) override {
        if (search_.timedOut()) return;
        const MoveList& list = movesOf(search_.root());
        const std::int32_t* scores = search_.rootScores();
        for (int j = 0; j < list.entryCount; ++j) {
            const std::int32_t ordinal = list.entries[j].ordinal;
            if (ordinal >= 0 && ordinal < kMoveListRoom) byOrdinal[ordinal] = scores[j];
        }
        deepest = depth;
        best = scores[0];
        bestOrdinal = list.entries[0].ordinal;
    }

    int deepest = 0;
    std::int32_t best = kNoScore;
    std::int32_t bestOrdinal = -1;
    std::int32_t byOrdinal[kMoveListRoom];

private:
    Search& search_;
};

// The deepening over a root of one move, which Search::deepen leaves alone (nothing to
// choose), but whose score the review still wants: the same iterations on the same terms.
void deepenSingleMove(Search& search, std::int32_t& deadline, int depthCap, FinishedScores& observer) {
    for (int i = 1; i < kSearchPlies && i <= depthCap && readClock() < deadline && !search.stopRequested(); ++i) {
        const int reached = search.searchToDepth(i, deadline);
        observer.afterIteration(i, reached);
        if (reached < i) break;
    }
}

}  // namespace

std::optional<MoveReview> reviewPosition(Search& search, BoardState& position, int playedOrdinal,
                                         const ReviewBudget& budget) {
    const MoveList& list = movesOf(position);
    bool listed = false;
    for (int j = 0; j < list.entryCount; ++j) listed = listed || list.entries[j].ordinal == playedOrdinal;
    if (!listed) return std::nullopt;
    const std::int32_t t0 = readClock();
    if (t0 == -1) return std::nullopt;
    std::int32_t deadline = t0 + (budget.budgetMs < 0 ? 0 : budget.budgetMs);
    FinishedScores observer(search);
    search.beginRoot(position);
    if (list.entryCount > 1) {
        search.deepen(deadline, budget.depthCap, &observer);
    } else {
        deepenSingleMove(search, deadline, budget.depthCap, observer);
    }
    if (search.stopRequested() || observer.deepest == 0) return std::nullopt;
    MoveReview review;
    review.depth = observer.deepest;
    review.played = observer.byOrdinal[playedOrdinal];
    review.best = observer.best;
    review.bestOrdinal = observer.bestOrdinal;
    return review;
}

std::optional<MoveReview> reviewMove(Search& search, const GameRecord& record, int move, const ReviewBudget& budget,
                                     BoardState& position) {
    if (move < 0 || move >= record.moveCount) return std::nullopt;
    if (!rebuildPosition(record, move, position)) return std::nullopt;
    // A switch made while this move was in hand left the move's own list alone; the lines
    // after it were listed under the new mode.
    for (int s = 0; s < record.switchCount; ++s) {
        const RuleSwitch& sw = record.switches[s];
        if (sw.inHand && sw.atMove == move + 1) position.rules.kasJump = sw.kasJump;
    }
    return reviewPosition(search, position, record.ordinals[move], budget);
}

int endedGameScore(const BoardState& position) { return gameEndScore(position, position[sideToMove]); }

}  // namespace otak
