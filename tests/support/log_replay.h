// The game position against its move log: the position the log replays to, rebuilt on the
// side, and where the game position differs from it. A piece lost from a hand, or one that
// came back twice, shows there.
//
// Not while the computer thinks or a hint is looked for: the search's way of making moves
// is in force then, for every position of the process.
#pragma once

#include <string>

#include "otak.h"

namespace testboard {

// The position the move log replays to; the game's own records are left as they were.
otak::BoardState replayedLog();

// Where `position` differs from what the log replays to, highlighting aside: an empty text
// when it does not. A choice among alternatives (a move half made, which the log does not
// hold yet) and a settled game are not compared.
std::string logMismatch(const otak::BoardState& position);

}  // namespace testboard
