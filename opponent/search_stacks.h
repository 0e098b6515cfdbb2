// The search's fixed stacks, one level per ply, and the few steps that both walks take
// the same way: making a child, timing, and scoring leaves and ended games.
#pragma once

#include <cstdint>

#include "clock.h"
#include "search.h"

namespace otak {

struct SearchStacks {
    BoardState positions[kSearchPlies];  // ply k+1 is ply k with one move executed
    std::int32_t next[kSearchPlies];     // index of the move to try next at each ply
    std::int32_t best[kSearchPlies];     // best score so far at each ply, from its mover's view
};

extern SearchStacks searchStacks;

// The list of ply k: the root's own list at ply 0, the search's slot k above it.
inline MoveList& plyMoves(int ply) { return ply == 0 ? movesOf(searchRoot()) : moveLists[kSearchMoveListBase + ply - 1]; }
inline int plyMoveSlot(int ply) { return kSearchMoveListBase + ply - 1; }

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

// The material difference from the view of side `s`: the value of a position at the horizon.
inline int materialScore(const BoardState& position, int s) {
    return position[captured + s] - position[captured + 1 - s];
}

// The value of a position whose mover `s` has no capture: a side that cannot move while
// points remain forfeits its captures, and a decided game counts 50 more than any lead.
inline int gameEndScore(const BoardState& position, int s) {
    int v = position[pointsLeft] == 0 ? materialScore(position, s)
                                      : -(position[captured + s] + position[captured + 1 - s]);
    if (v > 0) v += 50;
    if (v < 0) v -= 50;
    return v;
}

// The two walks behind searchToDepth; each runs on the stacks from a copy of the root.
int fullWidthWalk(int depth, std::int32_t& deadline, bool& timedOut);
int prunedWalk(int depth, std::int32_t& deadline, bool& timedOut);

}  // namespace otak
