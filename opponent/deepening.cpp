// Iterative deepening of the root position's moves: depth 1, 2, 3, ... while time lasts,
// the root list sorted best first after every iteration so that the next one (and the
// trace) takes the best moves first.
#include "engine/clock.h"
#include "opponent/search.h"

namespace otak {

int Search::deepen(std::int32_t& deadline, int depthCap, IterationObserver* observer) {
    int iterations = 0;
    for (int i = 1; i < kSearchPlies && readClock() < deadline && !stopRequested(); ++i) {
        if (movesOf(*root_).entryCount < 2) break;  // one move or none needs no search
        if (i > depthCap) break;
        const int reached = searchToDepth(i, deadline);
        ++iterations;
        ++iterations_;
        sortRootMoves();
        if (observer != nullptr) observer->afterIteration(i, reached);
        if (reached < i) break;
    }
    return iterations;
}

}  // namespace otak
