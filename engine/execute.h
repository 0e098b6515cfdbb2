// Executing moves: the stage machine of a game, with its capture-choice stages, and the
// scoring of an ended game.
#pragma once

#include "engine/position.h"

namespace otak {

// How a move is applied. Play: a move of a game in progress; a move with alternative
// captures waits in a choice stage for the mover's choice, and the next stage's moves are
// listed. Replay: a move of a game record, executed whole with the capture its ordinal
// names, then the next moves are listed. Search: a whole move on a search's copy, and
// nothing is listed.
enum class MoveMode { Play, Replay, Search };

// Executes entry `index` of the position's list. In Play, at stages 2, 4 and 6 a move with
// alternatives must be passed as the first entry of its key; it then waits in stage 3, 5 or
// 7 for the choice of capture. Returns the ordinal of the move completed, which is what a
// game record keeps, or -1 when the move waits for its capture or the game has ended.
int applyMove(BoardState& position, int index, MoveMode mode = MoveMode::Play);

// Entries in the position's list sharing the key of entry `index`, itself included.
int countAlternatives(const BoardState& position, int index);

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
