// What holds of every position the engine leaves behind, whoever made the move: the check
// that tests run after every move, and that debug builds assert after every move of a game
// and every undo.
#pragma once

#include "engine/position.h"

namespace otak {

// The first thing found wrong with the position, highlighting aside (marked codes count as
// the codes they mark), or nullptr when it is sound: cells off the 11 x 11 points and the
// centre are blocked, every other cell holds a known code, a kas code stands only on its
// side's kas cell, the points left are the pieces' worth, the side to move and the stage
// are known values, and every listed entry captures pieces in increasing cell order, five
// in the opening and an odd number from 1 to 9 otherwise, in a list of at most 40 entries.
const char* checkPosition(const BoardState& position);

}  // namespace otak
