// A move as the board and the status line show it, the computer's last one or a hint.
#pragma once

#include <cstdint>

#include "engine/position.h"

namespace session {

// A move as the board shows it, the computer's last one or a hint: where the piece or kas was
// taken from, where it goes, and the points it captures.
struct ShownMove {
    std::int32_t stage = -1;  // the stage it was made at; -1: no move
    int side = 0;
    int from = -1;   // the cell the piece or kas leaves; in the opening, the column's cell
    int to = -1;     // where it lands; in the opening, the same cell
    int column = 0;  // in the opening: the column taken
    int capturedCount = 0;
    int captured[10] = {};
    int points = 0;  // what the captured pieces are worth
    bool shown() const { return stage != -1; }
};

// Entry `entry` of `position`'s list as the board shows the move it makes there. At a choice
// among captures the piece or kas has moved already: only the capture is shown.
ShownMove shownMove(const otak::BoardState& position, const otak::MoveEntry& entry);

}  // namespace session
