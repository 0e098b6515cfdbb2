// Executing moves: the stage machine of a game, with its capture-choice stages, and the
// scoring of an ended game.
#pragma once

#include "engine/position.h"

namespace otak {

// Executes entry `index` of the position's list. In stages 2, 4 and 6 a move with
// alternatives must be passed as the first entry of its key; it then waits in stage 3,
// 5 or 7 for the choice of capture (never while searching or replaying).
void applyMove(BoardState& position, int index);

// Entries in the position's list sharing the key of entry `index`, itself included;
// 1 while the move log replays.
int countAlternatives(const BoardState& position, int index);

// The kas-selection half of applyMove (stages 2 and 4).
void selectKas(BoardState& position, int index);

// Removes every cell of the entry, crediting the side to move.
void captureEntry(BoardState& position, const MoveEntry& entry);

// Takes one piece off the board and credits it to the side to move.
void removePiece(BoardState& position, int cell);

// Scores a position at GameOver: a side left without a capture while points remain
// forfeits its captures to the other side; then the stage becomes Scored. Returns the
// winner (0 or 1) or -1 for a draw. A position at any other stage is left alone and
// -2 is returned.
int scoreGame(BoardState& position);

}  // namespace otak
