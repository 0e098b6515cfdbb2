// How a finished game came out, as a player is told it: each side's points as scored, the
// winner, and the forfeit when the side left without a capture still had points on the
// board to play for.
#pragma once

#include "engine/position.h"

namespace session {

struct GameResult {
    int points[2] = {0, 0};  // each side's points as scored, the forfeit applied
    int winner = -1;         // 0 or 1; -1 for a draw
    int forfeitSide = -1;    // the side that gave its captures to the other, or -1
    int forfeited = 0;       // the points it gave
    int pointsLeft = 0;      // points still on the board at the end
};

// The result that scoring gives a position at GameOver; the position itself is not
// changed. A position at any other stage has no result: a draw at 0 - 0 is returned.
GameResult resultOf(const otak::BoardState& position);

}  // namespace session
