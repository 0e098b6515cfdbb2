// The records of one search thread, one level per ply, and the few steps that both walks
// take the same way: claiming root moves, timing, and scoring leaves and ended games.
//
// A thread walks one position down and up the tree, making each move in place and taking
// it back on the way up. Root moves are independent (each gets the full window), so the
// threads of one search share the root, read-only, the counter from which they claim
// root moves one at a time (the ones that took longest in the last iteration first), a
// flag that stops them all once one of them finds the deadline passed, the search's
// transposition table, which is made safe for them, the root scores (each written by the
// one thread that claimed its move) and the search's stop request. Below the root, a
// thread's node with enough depth left may be shared out to the idle threads once its
// first move is searched (shared_ply.h); a thread with nothing to do waits on the share's
// signal, which every opened ply, every helper leaving and the stop wake.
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
    // Before a ply's moves are listed, the table's move and the ply's killers are tried: those
    // tried so far (made[] is -2 - k for the k-th), the table's move, and how far it got.
    bool listed[kSearchPlies];
    MoveEntry preEntry[kSearchPlies][3];
    int preCount[kSearchPlies];
    int prePhase[kSearchPlies];
    int tableKey[kSearchPlies];
    int tableFirst[kSearchPlies];
    std::uint64_t cellsPart[kSearchPlies];
    std::uint64_t key[kSearchPlies];
    MoveOrder order[kSearchPlies];
    // The shared record whose claims feed the ply (its own or, at the ply a helper started
    // from, the one it helps), and the innermost record the ply lies under.
    SplitPoint* split[kSearchPlies];
    SplitPoint* enclosing[kSearchPlies];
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

    // The plies it may share out, one record each, and which of them are open (a bit a
    // ply), for the other threads to find.
    SplitPoint splits[kSearchPlies];
    std::atomic<std::uint64_t> openSplits{0};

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
    // The list index of the root move handed out n-th: the list's order on one thread, the
    // largest first on more.
    const std::uint8_t* rootOrder;
    std::int32_t* rootNodes;  // by list index: the nodes its owner made for it
    SearchStacks* stacks[kMostSearchThreads];
    std::atomic<int> nextRootMove{0};
    std::atomic<bool> stop{false};
    // Bumped whenever there may be new work or a thread's wait may be over; the threads
    // with nothing to do sleep on it. Sleepers count themselves, so that nobody is woken
    // when nobody sleeps, and idle threads too, so that a ply is shared out only when
    // someone may take it.
    std::atomic<std::uint32_t> signal{0};
    std::atomic<int> sleepers{0};
    std::atomic<int> idle{0};
    std::atomic<int> busy{0};  // threads searching a root move or helping
};

// The next root move nobody has taken yet; beyond the root list when all are taken.
inline int claimRootMove(SearchShare& share) {
    const int claim = share.nextRootMove.fetch_add(1, std::memory_order_relaxed);
    return claim < share.rootList->entryCount ? share.rootOrder[claim] : kMoveListRoom;
}

// Wakes the threads sleeping on the share's signal: there may be work, or a wait is over.
inline void wakeSleepers(SearchShare& share) {
    share.signal.fetch_add(1, std::memory_order_seq_cst);
    if (share.sleepers.load(std::memory_order_seq_cst) > 0) share.signal.notify_all();
}

// Sleeps until the signal moves on from `seen`, unless it already has.
inline void sleepOnSignal(SearchShare& share, std::uint32_t seen) {
    share.sleepers.fetch_add(1, std::memory_order_seq_cst);
    if (share.signal.load(std::memory_order_seq_cst) == seen) share.signal.wait(seen, std::memory_order_seq_cst);
    share.sleepers.fetch_sub(1, std::memory_order_relaxed);
}

// Every thread gives up: one of them found its deadline passed, or the owner asked.
inline void stopEveryThread(SearchShare& share) {
    if (!share.stop.exchange(true, std::memory_order_relaxed)) wakeSleepers(share);
}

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
        stopEveryThread(share);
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
