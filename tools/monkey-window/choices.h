// The menu items the monkey never chooses, by any of its gestures: Quit (the run ends the game
// itself, at its end), and the New Game items but its own, so that the run stays with its
// opponent: the other opponents, two players, the demo (in the demo none of them, its own item
// would start it again, nor the new game against the last opponent, which would end it).
#pragma once

#include <functional>

class QAction;
class TForm1;

namespace plat {
class MenuItem;
}

namespace monkey {

// True for the actions of those items; `own` is the monkey's opponent's item, or the demo's.
std::function<bool(const QAction*)> forbiddenChoices(TForm1& form, plat::MenuItem* own);

}  // namespace monkey
