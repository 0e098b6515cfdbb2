// The records of one search thread, one level per ply, and the few steps that both walks
// take the same way: claiming root moves, timing, and scoring leaves and ended games.
//
// A thread walks one position down and up the tree, making each move in place and taking
// it back on the way up. Root moves are independent (each gets the full window), so the
// threads of one search share only the root, read-only, the counter from which they claim
// root moves one at a time, a flag that stops them all once one of them finds the
// deadline passed, the search's transposition table, which is made safe for them, the
// root scores (each written by one thread) and the search's stop request, and, once the
// root moves run out, the first ply of the root moves still in progress (shared_ply.h).
// Each root move's score is written by the one thread that claimed it.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/clock.h"
#include "engine/line_masks.h"
#include "opponent/ordering.h"
#include "opponent/search.h"
#include "opponent/shared_ply.h"
#include "opponent/transposition.h"
#include "engine/search_move.h"

namespace otak {

// The pruned walk's own stacks.
struct PrunedStacks {
    std::int32_t alpha[kSearchPlies];  // raised with the ply's best as children return
    std::int32_t beta[kSearchPlies];
    std::int32_t alphaAtEntry[kSearchPlies];
    std::int32_t count[kSearchPlies];     // moves at the ply
    std::int32_t made[kSearchPlies];      // list index of the move being searched
    std::int32_t bestMove[kSearchPlies];  // list index of the move that gave best
    std::int32_t reach[kSearchPlies];     // deepest ply seen below the ply
    bool scouted[kSearchPlies];           // the move being searched got a null window
    bool again[kSearchPlies];             // the move beat the null window: search it fully
    std::uint64_t cellsPart[kSearchPlies];
    std::uint64_t key[kSearchPlies];
    MoveOrder order[kSearchPlies];
};

struct SearchStacks {
    BoardState position;              // the position at the current ply
    LineMasks masks;                  // its row and column masks
    MoveUndo undo[kSearchPlies];      // undo[k] takes ply k+1 back to ply k
    std::int32_t next[kSearchPlies];  // index of the move to try next at each ply
    std::int32_t best[kSearchPlies];  // best score so far at each ply, from its mover's view
    MoveList lists[kSearchPlies];     // the moves of ply k (k >= 1); ply 0's is the root list
    PrunedStacks pruned;
    OrderingTables ordering;

    int thread;  // its number among the search threads

    // This thread's share of the last search.
    std::int32_t nodes;
    int reached;
    bool timedOut;
    std::int32_t deadline;
};

// What the threads of one search share.
struct SearchShare {
    int depth;
    int threads;
    const BoardState* root;
    const MoveList* rootList;
    TranspositionTable* table;
    std::int32_t* rootScores;
    const std::atomic<bool>* stopRequested;  // the search's, asked from another thread
    std::atomic<int> nextRootMove{0};
    std::atomic<bool> stop{false};
    SharedPly plies[kMostSearchThreads];  // each thread's root move, its first ply shared
};

// The next root move nobody has taken yet; beyond the root list when all are taken. With
// one thread the root moves come in list order.
inline int claimRootMove(SearchShare& share) { return share.nextRootMove.fetch_add(1, std::memory_order_relaxed); }

// The list of ply k: the root's own list at ply 0, the thread's list k above it.
inline const MoveList& plyMoves(const SearchStacks& t, const SearchShare& share, int ply) {
    return ply == 0 ? *share.rootList : t.lists[ply];
}

// The search's owner asked it to stop.
inline bool stopAsked(const SearchShare& share) { return share.stopRequested->load(std::memory_order_relaxed); }

// Called at every 1000th node. True when the deadline has passed; otherwise the deadline
// moves on by the time the reading itself took.
inline bool deadlinePassed(std::int32_t& deadline) {
    const std::int32_t t = readClock();
    if (t >= deadline) return true;
    const std::int64_t moved = static_cast<std::int64_t>(deadline) + (readClock() - t);
    // A deadline at the end of the clock's range (no deadline at all) stays there.
    deadline = moved > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(moved);
    return false;
}

constexpr int kClockInterval = 1000;

// Called at every 1000th node of a thread: true when this thread must give up, because
// its deadline has passed, another thread's has, or the search was asked to stop.
inline bool timeIsUp(SearchStacks& t, SearchShare& share) {
    if (share.stop.load(std::memory_order_relaxed) || stopAsked(share) || deadlinePassed(t.deadline)) {
        t.timedOut = true;
        share.stop.store(true, std::memory_order_relaxed);
        return true;
    }
    return false;
}

// The material difference from the view of side `s`: the value of a position at the horizon.
inline int materialScore(const BoardState& position, int s) {
    return position[captured + s] - position[captured + 1 - s];
}

// The value of a position whose mover `s` has no capture: a side that cannot move while
// points remain forfeits its captures, and a decided game counts 50 more than any lead.
inline int gameEndScore(int ownCaptured, int otherCaptured, int left) {
    int v = left == 0 ? ownCaptured - otherCaptured : -(ownCaptured + otherCaptured);
    if (v > 0) v += 50;
    if (v < 0) v -= 50;
    return v;
}

inline int gameEndScore(const BoardState& position, int s) {
    return gameEndScore(position[captured + s], position[captured + 1 - s], position[pointsLeft]);
}

// The two walks behind searchToDepth. Each starts from the root, claims root moves until
// none is left or time is up, and leaves its nodes, reach and timing in `t`.
void fullWidthWalk(SearchStacks& t, SearchShare& share);
void prunedWalk(SearchStacks& t, SearchShare& share);

}  // namespace otak
