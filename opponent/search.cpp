// searchToDepth and sortRootMoves: the entry points of the search, whichever walk runs.
#include "search.h"

#include <utility>

#include "search_stacks.h"

namespace otak {

SearchWalk searchWalk = SearchWalk::Pruned;
std::int32_t rootScores[kMoveListRoom];
std::int32_t nodeCount = 0;

namespace {

BoardState* rootPosition = &gamePosition;
bool timedOut = false;

}  // namespace

void setSearchRoot(BoardState& root) { rootPosition = &root; }
BoardState& searchRoot() { return *rootPosition; }

bool lastSearchTimedOut() { return timedOut; }

int searchToDepth(int depth, std::int32_t& deadline) {
    if (depth < 1) depth = 1;
    if (depth > kDeepestSearch) depth = kDeepestSearch;
    const std::int32_t wasSearching = gameSettings.searching;
    gameSettings.searching = 1;
    timedOut = false;
    const int reached = searchWalk == SearchWalk::FullWidth ? fullWidthWalk(depth, deadline, timedOut)
                                                            : prunedWalk(depth, deadline, timedOut);
    gameSettings.searching = wasSearching;
    return reached;
}

void sortRootMoves() {
    MoveList& list = movesOf(searchRoot());
    const int c = list.entryCount;
    for (int i = 0; i + 1 < c; ++i) {
        int j = i;
        for (int k = i + 1; k < c; ++k) {
            if (rootScores[k] > rootScores[j]) j = k;  // strictly greater: the first of equals stays
        }
        std::swap(rootScores[i], rootScores[j]);
        std::swap(list.entries[i], list.entries[j]);
    }
}

}  // namespace otak
