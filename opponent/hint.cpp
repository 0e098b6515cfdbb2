#include "opponent/hint.h"

#include "engine/clock.h"
#include "engine/movegen.h"

namespace otak {

namespace {

bool isChoiceStage(std::int32_t st) {
    return st == KasSelectChoiceFirst || st == KasSelectChoiceSecond || st == KasMoveChoice;
}

// The best move of the deepest iteration that the deadline did not cut short; the list is
// sorted best first after every iteration.
class FinishedIterations : public IterationObserver {
public:
    explicit FinishedIterations(Search& search) : search_(search) {}
    void afterIteration(int depth, int) override {
        if (search_.timedOut()) return;
        deepest = depth;
        best = movesOf(search_.root()).entries[0];
    }
    int deepest = 0;
    MoveEntry best{};

private:
    Search& search_;
};

bool sameEntry(const MoveEntry& a, const MoveEntry& b) {
    if (a.key != b.key || a.cellCount != b.cellCount || a.ordinal != b.ordinal) return false;
    for (int k = 0; k < a.cellCount; ++k) {
        if (a.cells[k] != b.cells[k]) return false;
    }
    return true;
}

}  // namespace

BestMove findBestMove(Search& search, BoardState& position, int budgetMs, int depthCap) {
    BestMove best;
    // At a choice the list holds the alternatives of the move already made; listing the
    // stage's moves again would give kas moves instead.
    if (!isChoiceStage(position[stage])) generateMoves(position);
    const MoveList& list = movesOf(position);
    if (list.entryCount == 0) return best;
    const std::int32_t t0 = readClock();
    if (t0 == -1) return best;
    std::int32_t deadline = t0 + budgetMs;
    FinishedIterations observer(search);
    observer.best = list.entries[0];  // a single move, or no iteration finished: the first
    search.beginRoot(position);
    if (list.entryCount > 1) search.deepen(deadline, depthCap, &observer);
    if (search.stopRequested()) return best;
    for (int i = 0; i < list.entryCount; ++i) {
        if (sameEntry(list.entries[i], observer.best)) best.index = i;
    }
    best.entry = observer.best;
    best.depth = observer.deepest;
    return best;
}

}  // namespace otak
