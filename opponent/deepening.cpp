/*
 * Searches the root one ply deeper per pass, sorting its list before the observer runs, so entry 0
 * is then the best-scored move.
 */
#include "opponent/deepening.h"

#include "engine/clock.h"
#include "opponent/search.h"

namespace otak {

int deepenSearch(std::int32_t& deadline, int depthCap, IterationObserver* observer) {
    int iterations = 0;
    for (int i = 1; i < kSearchPlies && readClock() < deadline && !searchStopRequested(); ++i) {
        if (movesOf(searchRoot()).entryCount < 2) break;  // one move or none needs no search
        if (i > depthCap) break;
        const int reached = searchToDepth(i, deadline);
        ++iterations;
        sortRootMoves();
        if (observer != nullptr) observer->afterIteration(i, reached);
        // Tested last, so a pass cut short is still counted, sorted and reported.
        if (reached < i) break;
    }
    return iterations;
}

}  // namespace otak
