// A game's position against its record: the position the record replays to, rebuilt on the
// side, and where the position differs from it. A piece lost from a hand, or one that came
// back twice, shows there.
#pragma once

#include <string>

#include "otak.h"

namespace testboard {

// The position the whole record replays to.
otak::BoardState replayedRecord(const otak::GameRecord& record);

// Where `position` differs from what `record` replays to, highlighting aside: an empty text
// when it does not. A choice among alternatives (a move half made, which the record does not
// hold yet) and a settled game are not compared.
std::string recordMismatch(const otak::GameRecord& record, const otak::BoardState& position);

}  // namespace testboard
