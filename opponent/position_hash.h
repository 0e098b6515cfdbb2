// A 64-bit key for a search position, for the transposition table: random numbers per
// cell and code (kept up to date from ply to ply by the cells a move changes) mixed with
// the counters and settings that the value of a position also depends on.
#pragma once

#include <cstdint>

#include "engine/position.h"
#include "engine/search_move.h"

namespace otak {

// The cells' part, computed from scratch (the root).
std::uint64_t cellsHash(const BoardState& position);

// The cells' part of `child`, which is `parent` after entry `entry` of the parent's list,
// made by the parent's mover at the parent's stage. Only cells that a move can change
// are looked at.
std::uint64_t childCellsHash(std::uint64_t parentHash, const BoardState& parent, const BoardState& child,
                             const MoveEntry& entry);

// The cells' part of `position` just after a move made in place, from its parent's part
// and the cells the move changed.
std::uint64_t madeCellsHash(std::uint64_t parentHash, const BoardState& position, const MoveUndo& undo);

// The whole key: the cells' part with the side to move, the stage, both captured totals,
// the points left, both kas columns and the two rule settings.
std::uint64_t positionKey(std::uint64_t cellsPart, const BoardState& position);

// The whole key of the position after kas move `entry` (of the position's list, at the
// kas-moving stage, capturing `gain` points), without making the move: enough to fetch
// the child's table entry while the parent still has other work to do.
std::uint64_t kasMoveKey(std::uint64_t cellsPart, const BoardState& position, const MoveEntry& entry, int gain);

}  // namespace otak
