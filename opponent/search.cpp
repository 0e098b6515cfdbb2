// searchToDepth and sortRootMoves: the entry points of the search, whichever walk runs on
// however many threads.
#include "opponent/search.h"

#include <atomic>
#include <utility>

#include "opponent/search_threads.h"
#include "opponent/transposition.h"

namespace otak {

// A search is one job handed to all search threads at once: each resets its counters, runs the
// chosen walk and leaves its totals in its own records, which the calling thread combines once all
// have returned. The walks write rootScores by index into the root list, so that list must keep
// its order until sortRootMoves permutes both together. A SearchScope comes first, since
// searchToDepth neither picks the root nor clears old scores.
SearchWalk searchWalk = SearchWalk::Pruned;
std::int32_t rootScores[kMoveListRoom];
std::int32_t nodeCount = 0;
std::int32_t busiestThreadNodes = 0;

namespace {

BoardState* rootPosition = &gamePosition;
bool timedOut = false;
// Relaxed order is enough for this flag: it carries no other data that a reader must see along
// with it.
std::atomic<bool> stopRequested{false};

struct Job {
    SearchShare share;
    SearchWalk walk;
    std::int32_t deadline;
};

void searchShareOf(int thread, void* arg) {
    Job& job = *static_cast<Job*>(arg);
    SearchStacks& t = searchStacksOf(thread);
    // Only the counters start afresh here; the move-ordering tables in the same records are not
    // reset between searches.
    t.thread = thread;
    t.nodes = 0;
    t.reached = 0;
    t.timedOut = false;
    t.deadline = job.deadline;
    if (job.walk == SearchWalk::FullWidth) {
        fullWidthWalk(t, job.share);
    } else {
        prunedWalk(t, job.share);
    }
}

}  // namespace

void setSearchRoot(BoardState& root) { rootPosition = &root; }
BoardState& searchRoot() { return *rootPosition; }

// The initialisers read the old root and flag before the body replaces them, so scopes may nest if
// they end in reverse order.
SearchScope::SearchScope(BoardState& root) : previousRoot_(searchRoot()), previousSearching_(gameSettings.searching) {
    setSearchRoot(root);
    for (std::int32_t& score : rootScores) score = kNoScore;
    gameSettings.searching = 1;
}

SearchScope::~SearchScope() {
    gameSettings.searching = previousSearching_;
    setSearchRoot(previousRoot_);
}

bool lastSearchTimedOut() { return timedOut; }

void requestSearchStop() { stopRequested.store(true, std::memory_order_relaxed); }
void clearSearchStop() { stopRequested.store(false, std::memory_order_relaxed); }
bool searchStopRequested() { return stopRequested.load(std::memory_order_relaxed); }

int searchToDepth(int depth, std::int32_t& deadline) {
    if (depth < 1) depth = 1;
    // Ply `depth` is itself an index into stacks of 40 levels, so a request for 40 becomes 39.
    if (depth > kDeepestSearch) depth = kDeepestSearch;
    const std::int32_t wasSearching = gameSettings.searching;
    gameSettings.searching = 1;
    // A new Job per call starts the claim counter at 0 and the stop flag at false; it can live on
    // this stack because runOnSearchThreads returns only after every thread is done.
    Job job;
    job.share.depth = depth;
    job.share.threads = searchThreads();
    job.share.root = rootPosition;
    job.share.rootList = &movesOf(*rootPosition);
    job.walk = searchWalk;
    job.deadline = deadline;
    if (searchWalk == SearchWalk::Pruned) ageTable();
    runOnSearchThreads(searchShareOf, &job);

    // Every thread moved its own copy of the deadline by its own clock readings; the
    // latest stands. With one thread that is exactly the one deadline moved.
    nodeCount = 0;
    busiestThreadNodes = 0;
    int reached = 0;
    timedOut = false;
    for (int k = 0; k < searchThreads(); ++k) {
        const SearchStacks& t = searchStacksOf(k);
        nodeCount += t.nodes;
        if (t.nodes > busiestThreadNodes) busiestThreadNodes = t.nodes;
        if (t.reached > reached) reached = t.reached;
        timedOut = timedOut || t.timedOut;
        if (k == 0 || t.deadline > deadline) deadline = t.deadline;
    }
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
        // The swap can reorder equals: scores 5, 5, 9 become 9, 5, 5 with the first five now last.
        std::swap(rootScores[i], rootScores[j]);
        std::swap(list.entries[i], list.entries[j]);
    }
}

}  // namespace otak
