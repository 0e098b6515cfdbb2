// Handing the turn on after a move: whether the computer chooses a move now, and where the
// hand that plays a chosen move takes its piece and where it puts it down.
#pragma once

#include "engine/position.h"

namespace session {

// True when the computer is to choose a move in the position: in the demo (which plays
// both sides) or with the computer (side 0) to move, at a stage that starts a move, with
// its replies switched on, and at the kas move with a move to make. The computer never
// picks among alternative captures: its own move is always the only entry left there.
bool computerChoosesNow(const otak::BoardState& position, bool demoRunning, bool computerReplies);

// Where the side to move's hand takes the piece of a move and where it lets go.
struct MovePath {
    int start;   // the cell pressed: the piece that moves, or the column's cell nearest the side
    int target;  // the cell released on: the landing, or the same cell in the opening
};

// The path of `entry` (a move of the position's list) at the position's stage 0, 1, 2, 4 or
// 6. In the opening the key is the column, and the pointer rests on its cell in row 1 (side
// 0) or row 11 (side 1); a kas selection slides the key's piece along its row into the
// side's kas column; a kas move carries the kas from its cell to the key.
MovePath movePath(const otak::BoardState& position, const otak::MoveEntry& entry);

}  // namespace session
