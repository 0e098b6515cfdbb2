// A ply shared out among threads (a split point). A thread whose node has searched its
// first move, and still has at least two left with enough depth below them, opens the rest
// to the search's idle threads whenever there are any: the node's position, its list and
// the order of the moves left are copied into the record, and every thread working there,
// the owner among them, claims the moves one at a time through the same counter. The first
// move is searched alone (young brothers wait) because the others are searched with a
// null window around its value, and a helper that came before it would search one with
// the whole window, at many times the cost.
//
// Each thread hands in the values of the moves it searched; the owner takes the best once
// every helper has left. A value at or above beta cuts the ply off: the record is marked,
// and every thread below it (at any depth of nested records, through their parents) gives
// up what it was doing there at its next node.
//
// Why the value stays exact: a move searched with an alpha that another thread has since
// raised only had a wider window than it needed; its value is exact when above that alpha
// and below beta, and a bound otherwise, as on one thread, so the best of all of them is
// the value one thread would find, or a bound on the same side of the window. Ply 1 never
// cuts (its window is open above), so a root move's score is exact however its first ply
// was shared.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/line_masks.h"
#include "engine/position.h"
#include "opponent/search.h"

namespace otak {

struct SplitPoint {
    // Written by the owner while closed, read by helpers once they joined.
    std::array<std::int32_t, kBoardFields> fields;
    Rules rules;
    LineMasks masks;
    MoveList list;                          // the node's moves; only order's entries are used
    std::uint8_t order[kMoveListRoom];      // list indices of the moves left, in the order to search them
    std::int32_t killers[kSearchPlies][2];  // the owner's, so that a helper does not start cold
    std::uint64_t cellsPart;
    int ply;
    int side;  // the mover at the ply
    int beta;
    int owner;  // the thread that opened it

    // Odd while open. Joining checks it again after counting itself in among the helpers,
    // and closing waits for the helpers to leave: a thread never works on a ply that was
    // closed under it, and the owner never reuses the record while one is inside.
    std::atomic<std::uint32_t> generation{0};
    std::atomic<int> helpers{0};
    std::atomic<int> nextClaim{0};
    std::atomic<int> count{0};
    std::atomic<int> alpha{0};          // the best exact value so far, from the ply's view
    std::atomic<std::int32_t> best{0};  // the best value and its move, packed (packedBest)
    std::atomic<int> reach{0};
    std::atomic<bool> cutoff{false};
    // The record the ply lies under (null at the first ply of a root move searched alone);
    // read through its atomic so that a thread looking for work may follow a record's
    // ancestors before joining.
    std::atomic<SplitPoint*> parent{nullptr};
};

constexpr int kSharedValueFloor = -2048;  // below every value and kNoScore

inline std::int32_t packedBest(int value, int move) { return (value - kSharedValueFloor) << 8 | (move & 0xFF); }
inline int valueOfBest(std::int32_t packed) { return (packed >> 8) + kSharedValueFloor; }
inline int moveOfBest(std::int32_t packed) { return packed & 0xFF; }

inline void raiseTo(std::atomic<std::int32_t>& a, std::int32_t v) {
    std::int32_t seen = a.load(std::memory_order_relaxed);
    while (v > seen && !a.compare_exchange_weak(seen, v, std::memory_order_relaxed)) {
    }
}

// Opens a record whose fields the owner has filled, with `count` moves in order and the
// ply's alpha at `alpha`. The first of them is the owner's: helpers may take every other
// move before the owner claims again.
inline void openSplit(SplitPoint& sp, int count, int alpha, SplitPoint* parent) {
    sp.count.store(count, std::memory_order_relaxed);
    sp.nextClaim.store(1, std::memory_order_relaxed);
    sp.alpha.store(alpha, std::memory_order_relaxed);
    sp.best.store(packedBest(kSharedValueFloor, 0), std::memory_order_relaxed);
    sp.reach.store(0, std::memory_order_relaxed);
    sp.cutoff.store(false, std::memory_order_relaxed);
    sp.parent.store(parent, std::memory_order_relaxed);
    sp.generation.fetch_add(1, std::memory_order_release);
}

// Whether the record is open with moves left to claim, and the generation seen.
inline bool splitOpen(const SplitPoint& sp, std::uint32_t& seen) {
    seen = sp.generation.load(std::memory_order_acquire);
    return (seen & 1) != 0 && sp.nextClaim.load(std::memory_order_relaxed) < sp.count.load(std::memory_order_relaxed) &&
           !sp.cutoff.load(std::memory_order_relaxed);
}

// Whether `sp` lies below `above` (its parents lead there).
inline bool splitBelow(const SplitPoint* sp, const SplitPoint* above) {
    for (const SplitPoint* p = sp->parent.load(std::memory_order_relaxed); p != nullptr;
         p = p->parent.load(std::memory_order_relaxed)) {
        if (p == above) return true;
    }
    return false;
}

// Counts the calling thread in as a helper of the record it saw open at generation `seen`;
// false if it was closed meanwhile (the caller must then tell the owner, who may be waiting
// for the count to fall, as after leaving).
inline bool joinSplit(SplitPoint& sp, std::uint32_t seen) {
    sp.helpers.fetch_add(1, std::memory_order_seq_cst);
    if (sp.generation.load(std::memory_order_seq_cst) != seen) {
        sp.helpers.fetch_sub(1, std::memory_order_release);
        return false;
    }
    return true;
}

// True when the caller was the last helper: the owner may be waiting for that.
inline bool leaveSplit(SplitPoint& sp) { return sp.helpers.fetch_sub(1, std::memory_order_release) == 1; }

// The next claim: an index into order, count or more once all are taken or the ply is cut.
inline int claimSplitMove(SplitPoint& sp) {
    if (sp.cutoff.load(std::memory_order_relaxed)) return kMoveListRoom;
    return sp.nextClaim.fetch_add(1, std::memory_order_relaxed);
}

// A move's value `v` (from the ply's view), `exact` when inside the window it was searched
// with, and the deepest ply its search reached; `cuts` when it reached beta.
inline void handInSplitValue(SplitPoint& sp, int v, int move, bool exact, bool cuts, int reach) {
    raiseTo(sp.best, packedBest(v, move));
    if (exact) raiseTo(sp.alpha, v);
    raiseTo(sp.reach, reach);
    if (cuts) sp.cutoff.store(true, std::memory_order_relaxed);
}

// The owner closes its record: nobody joins from now on. It must then wait for
// helpers == 0 before it reads the hand-ins (the load that sees no helper left reads the
// last helper's release, so no fence is needed) or reuses the record.
inline void closeSplit(SplitPoint& sp) { sp.generation.fetch_add(1, std::memory_order_seq_cst); }

// The outermost record at or above `sp` that was cut off, or null.
inline SplitPoint* cutOffAt(SplitPoint* sp) {
    SplitPoint* cut = nullptr;
    for (; sp != nullptr; sp = sp->parent.load(std::memory_order_relaxed)) {
        if (sp->cutoff.load(std::memory_order_relaxed)) cut = sp;
    }
    return cut;
}

}  // namespace otak
