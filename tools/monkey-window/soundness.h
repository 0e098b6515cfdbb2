// The game in the window checked from outside its code, as far as the window and the probe
// let the monkey see it: no fatal box ("I am dead! ..."), and once the game is at rest,
// nothing left in the player's hand, a sound position, and the position its record
// replays to (a piece lost from a hand, or brought back twice, shows there).
#pragma once

#include <string>

class TForm1;

namespace monkey {

// The fatal box's text while it is up; otherwise an empty text.
std::string fatalBox();

// Nothing is under way that the check must wait for: no box or menu up, the computer neither
// thinking nor playing its move, no hint being looked for, no button held on the board and
// nothing carried by the keys. Until then a move may stand half made on the board (a piece in
// a hand, the computer's gesture under way), which the record does not hold yet.
bool atRest(TForm1& form);

// What is wrong with the game at rest; an empty text when nothing is.
std::string unsoundness(TForm1& form);

}  // namespace monkey
