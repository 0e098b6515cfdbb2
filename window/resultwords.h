// The words of the result summary that comes up when a game ends: who won, each side's
// points as scored (the forfeit applied, and explained when there was one) and the hints
// used, in the interface language. Composed from the status line's description of the
// moment, so that the summary names the sides as the status line does and can be checked
// without a window.
#pragma once

#include <QString>

#include "window/statustext.h"

namespace resultwords {

struct Words {
    QString title;      // the window's title
    QString heading;    // who won, or a draw
    QString names[2];   // side 0 (the top) and side 1 (the bottom), as the score cards name them
    QString points[2];  // each side's points as scored
    QString forfeit;    // why points went from one side to the other; empty without a forfeit
    QString hints;      // the hints used in the game
};

// The summary of `moment`'s result (its result, players and hints used); the moment's stage
// is not looked at.
Words compose(const statusline::Moment& moment, bool melayu);

}  // namespace resultwords
