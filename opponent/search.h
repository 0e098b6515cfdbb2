// The computer's look-ahead: a fixed-depth negamax over explicit stacks, scoring every
// move of the root position's list (the root moves), deepened one ply at a time.
//
// A Search owns everything one search uses: its transposition table, its threads and each
// thread's stacks, the root scores and counts, its stop flag, its random generator and the
// choice's trace. All of it is allocated once, when the search is made; nothing is
// allocated while it searches. Two searches never share anything, so as many can run at
// once as there are owners (the computer's choice, a hint, a review, a tool's two players).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/position.h"
#include "engine/random.h"
#include "opponent/trace_text.h"

namespace otak {

constexpr int kSearchPlies = 40;  // ply 0 (the root position) to ply 39
constexpr int kDeepestSearch = kSearchPlies - 1;
constexpr int kNoScore = -1000;  // "no score yet"; every real score lies far inside +-1000

// Which walk searchToDepth runs. Both give every root move the same score at the same
// depth; the pruned walk gets there with fewer nodes.
enum class SearchWalk { FullWidth, Pruned };

// The threads that share a search's root moves, the calling thread included, and the most
// a search can have. Each root move's score is the same with any number of threads; only
// which thread searches which move, and so the node count, differs.
constexpr int kMostSearchThreads = 16;

// The number of threads worth giving a search on a machine with `cores` cores (0: not
// known): all but one, which is left for the window to paint and answer while the computer
// thinks, at least one, and no more than kMostHelpfulThreads, beyond which another thread
// hardly shortens the time to a depth (rimbul-cli scaling measures it).
constexpr int kMostHelpfulThreads = 10;
int helpfulSearchThreads(int cores);
// The same for this machine's cores.
int helpfulSearchThreads();

struct SearchOptions {
    int threads = 1;
    SearchWalk walk = SearchWalk::Pruned;
    // Told of the transposition table's memory before anything is written to it, so that
    // the owner may ask the system to back it with large pages.
    void (*adviseMemory)(std::span<std::byte> memory) = nullptr;
};

// Told after every iteration of the deepening, once the root list is sorted.
class IterationObserver {
public:
    virtual ~IterationObserver() = default;
    virtual void afterIteration(int depth, int reached) = 0;
};

class Search {
public:
    explicit Search(const SearchOptions& options = {});
    // Waits for its threads to end. A search in progress on another thread must have been
    // stopped and have returned first.
    ~Search();
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    // ---- Settings, changed only while nothing searches ------------------------------------
    // Asking for more threads than ever before makes them and their stacks (about 500 KiB
    // each); asking for fewer leaves the rest waiting, with their stacks, until they are
    // asked for again.
    void setThreads(int count);
    int threads() const;
    void setWalk(SearchWalk walk) { walk_ = walk; }
    SearchWalk walk() const { return walk_; }

    // ---- A root and its search ----------------------------------------------------------
    // From now on `root`, whose list holds the moves to score, is the root that
    // searchToDepth scores and sortRootMoves orders: every root score starts at kNoScore and
    // no iteration has run. The search never changes the root but for the order of its list.
    void beginRoot(BoardState& root);
    BoardState& root() { return *root_; }

    // Scores the root moves `depth` plies deep (1..39). The deadline is a clock reading that
    // the search may move later by the time its own clock readings took. Returns the
    // deepest ply reached.
    int searchToDepth(int depth, std::int32_t& deadline);

    // Orders the root list and the root scores together, best score first (a selection sort
    // that is not stable).
    void sortRootMoves();

    // Deepens: depth 1, 2, 3, ... until depth `depthCap` (at most 39) is done, the clock
    // reaches the deadline before an iteration, an iteration reaches less than its depth (no
    // line goes that deep, or time ran out inside it), the root list has fewer than two
    // moves, or the search was asked to stop. The root list is sorted best first after every
    // iteration, and `observer` (if any) told. Returns the number of iterations run.
    int deepen(std::int32_t& deadline, int depthCap, IterationObserver* observer);

    // ---- What the last search found ------------------------------------------------------
    // Score of each root move, parallel to the entries of the root list, from the point of
    // view of the side to move in the root position; kNoScore means no score yet.
    std::int32_t* rootScores() { return rootScores_; }
    const std::int32_t* rootScores() const { return rootScores_; }
    // Positions made (moves executed) by the last searchToDepth, the root not counted.
    std::int32_t nodeCount() const { return nodeCount_; }
    // The most of those made by any one of its threads: on threads that run equally fast,
    // the search took as long as that one's share.
    std::int32_t busiestThreadNodes() const { return busiestThreadNodes_; }
    // The last searchToDepth gave up at its deadline before finishing.
    bool timedOut() const { return timedOut_; }
    // Iterations run since the root was begun.
    int iterations() const { return iterations_; }

    // ---- Stopping, from any thread ---------------------------------------------------------
    // Asks the search in progress on another thread, and every search of this object until
    // clearStop, to give up at its next clock check as if its deadline had passed: all its
    // threads stop there, the deepening starts no further iteration and the move choice
    // draws nothing. The caller waits for the searching thread to return.
    void requestStop() { stopRequested_.store(true, std::memory_order_relaxed); }
    void clearStop() { stopRequested_.store(false, std::memory_order_relaxed); }
    bool stopRequested() const { return stopRequested_.load(std::memory_order_relaxed); }

    // ---- Memory -------------------------------------------------------------------------
    // Forgets the table and every thread's killers and history: a cold start, for
    // measurements and tests (a game never forgets).
    void clearTable();
    void resetOrdering();
    // The transposition table's memory, for checks of where it lies.
    std::span<std::byte> tableMemory();

    // ---- What the move choice keeps with the search ---------------------------------------
    RandomGenerator& random() { return random_; }
    TraceText& trace() { return trace_; }

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;  // table, threads and stacks
    SearchWalk walk_;
    BoardState* root_ = nullptr;
    std::int32_t rootScores_[kMoveListRoom];
    std::int32_t nodeCount_ = 0;
    std::int32_t busiestThreadNodes_ = 0;
    bool timedOut_ = false;
    int iterations_ = 0;
    std::atomic<bool> stopRequested_{false};
    RandomGenerator random_;
    TraceText trace_;
};

}  // namespace otak
