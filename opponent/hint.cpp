#include "opponent/hint.h"

#include "engine/clock.h"
#include "engine/movegen.h"
#include "opponent/deepening.h"
#include "opponent/search.h"

namespace otak {

namespace {

bool isChoiceStage(std::int32_t st) {
    return st == KasSelectChoiceFirst || st == KasSelectChoiceSecond || st == KasMoveChoice;
}

// The deepest iteration that the deadline did not cut short.
class FinishedIterations : public IterationObserver {
public:
    void afterIteration(int depth, int) override {
        if (!lastSearchTimedOut()) deepest = depth;
    }
    int deepest = 0;
};

}  // namespace

BestMove findBestMove(BoardState& position, int budgetMs, int depthCap) {
    BestMove best;
    // At a choice the list holds the alternatives of the move already made; listing the
    // stage's moves again would give kas moves instead.
    if (!isChoiceStage(position[stage])) generateMoves(position);
    const MoveList& list = movesOf(position);
    if (list.entryCount == 0) return best;
    const std::int32_t t0 = readClock();
    if (t0 == -1) return best;
    std::int32_t deadline = t0 + budgetMs;
    FinishedIterations observer;
    {
        SearchScope scope(position);
        if (list.entryCount > 1) deepenSearch(deadline, depthCap, &observer);
    }
    if (searchStopRequested()) return best;
    best.index = 0;
    best.depth = observer.deepest;
    return best;
}

}  // namespace otak
