// Making a move in place while searching, and taking it back. The search walks one
// position per thread down and up the tree: a move changes a handful of cells and
// counters, so restoring those is cheaper than copying the whole record for every child.
// Made moves are exactly applyMove's in MoveMode::Search: every move is a whole move
// that passes the turn, and nothing is logged or listed.
#pragma once

#include "engine/line_masks.h"
#include "engine/position.h"

namespace otak {

// What a made move changed, for taking it back.
struct MoveUndo {
    std::int32_t fields[kBoardFields - sideToMove];  // sideToMove .. the last field, before the move
    std::int32_t changedCount;
    std::int32_t changedCells[12];  // at most ten captures, and the kas's two cells
    std::int32_t changedCodes[12];  // what those cells held before
};

// Executes `entry` (from the position's list) on the position and its masks.
void makeSearchMove(BoardState& position, LineMasks& masks, const MoveEntry& entry, MoveUndo& undo);

// Restores the position and its masks as they were before the move.
void unmakeSearchMove(BoardState& position, LineMasks& masks, const MoveUndo& undo);

}  // namespace otak
