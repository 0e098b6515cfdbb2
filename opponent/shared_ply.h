// A root move's first ply shared out among threads. The threads of a search split its root
// moves; once none is left to claim, a thread would sit idle while the others finish
// theirs, and a position with one long root move, or fewer root moves than threads, would
// leave threads idle from the start. So each root move's owner, once it has ordered the
// moves of ply 1, opens them to the others: a thread without a root move joins, makes the
// same root move, and claims ply-1 moves one at a time through the same counter as the
// owner. Ply 1 never cuts off (its window is open above), so its value is simply the best
// of its moves' values; each thread hands its values in here, and the owner takes the best
// once every claimed move is done.
//
// Why the value stays exact: a ply-1 move searched with an alpha that another thread has
// since raised only had a wider window than it needed; its value is exact when above that
// alpha and a bound below it otherwise, as in the walk on one thread, so the best of all of
// them is the exact best.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "engine/position.h"

namespace otak {

struct SharedPly {
    // Odd while open. Joining checks it again after counting itself in among the helpers,
    // and closing waits for the helpers to leave: a thread never works on a ply that was
    // closed under it, and the owner never reuses the record while one is inside.
    std::atomic<std::uint32_t> generation{0};
    std::atomic<int> helpers{0};
    std::atomic<int> nextClaim{0};
    std::atomic<int> count{0};
    std::atomic<int> alpha{0};          // the best exact value so far, from ply 1's view
    std::atomic<std::int32_t> best{0};  // the best value and its move, packed (bestOf)
    std::atomic<int> reach{0};
    int rootMove = 0;
    std::uint8_t order[kMoveListRoom] = {};  // the owner's order: list indices of ply 1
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

// The owner opens its record for root move `rootMove`, whose ply-1 moves are list indices
// order[0..count) in the order to search them, with ply 1's alpha at `alpha`.
inline void openSharedPly(SharedPly& ply, int rootMove, const std::uint8_t* order, int count, int alpha) {
    ply.rootMove = rootMove;
    for (int k = 0; k < count; ++k) ply.order[k] = order[k];
    ply.count.store(count, std::memory_order_relaxed);
    ply.nextClaim.store(0, std::memory_order_relaxed);
    ply.alpha.store(alpha, std::memory_order_relaxed);
    ply.best.store(packedBest(kSharedValueFloor, 0), std::memory_order_relaxed);
    ply.reach.store(0, std::memory_order_relaxed);
    ply.generation.fetch_add(1, std::memory_order_release);
}

// Whether the record is open with moves left to claim.
inline bool sharedPlyOpen(const SharedPly& ply) {
    return (ply.generation.load(std::memory_order_acquire) & 1) != 0 &&
           ply.nextClaim.load(std::memory_order_relaxed) < ply.count.load(std::memory_order_relaxed);
}

// Counts the calling thread in as a helper if the record is open with moves left to claim
// and ply 1's first move has a value: the moves after the first are searched with a
// narrow window around the best so far, and a helper that came before it would search
// one with the whole window, at many times the cost.
inline bool joinSharedPly(SharedPly& ply, int noAlphaYet) {
    const std::uint32_t seen = ply.generation.load(std::memory_order_acquire);
    if ((seen & 1) == 0) return false;
    if (ply.nextClaim.load(std::memory_order_relaxed) >= ply.count.load(std::memory_order_relaxed)) return false;
    if (ply.alpha.load(std::memory_order_relaxed) <= noAlphaYet) return false;
    ply.helpers.fetch_add(1, std::memory_order_seq_cst);
    if (ply.generation.load(std::memory_order_seq_cst) != seen) {
        ply.helpers.fetch_sub(1, std::memory_order_release);
        return false;
    }
    return true;
}

inline void leaveSharedPly(SharedPly& ply) { ply.helpers.fetch_sub(1, std::memory_order_release); }

// The next claim: an index into order, count or more once all are taken.
inline int claimSharedMove(SharedPly& ply) { return ply.nextClaim.fetch_add(1, std::memory_order_relaxed); }

// A ply-1 move's value `v` (from ply 1's view), `exact` when above the alpha it was searched
// with, and the deepest ply its search reached.
inline void handInSharedValue(SharedPly& ply, int v, int move, bool exact, int reach) {
    raiseTo(ply.best, packedBest(v, move));
    if (exact) raiseTo(ply.alpha, v);
    raiseTo(ply.reach, reach);
}

// The owner closes its record; true once the last helper has left, false if `stopped`
// says the search gave up first.
template <typename Stopped>
bool closeSharedPly(SharedPly& ply, Stopped stopped) {
    ply.generation.fetch_add(1, std::memory_order_seq_cst);
    while (ply.helpers.load(std::memory_order_seq_cst) != 0) {
        if (stopped()) return false;
        std::this_thread::yield();
    }
    // The load that saw no helper left read the last helper's release, so their hand-ins
    // are visible here without a fence.
    return true;
}

}  // namespace otak
