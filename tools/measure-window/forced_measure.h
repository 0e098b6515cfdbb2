// The computer's turn when it has nothing or little to choose, in a real window: positions
// are played by the engine until the player's move leaves the computer's kas with one legal
// move (one landing, one capture) or with one landing where two runs qualify (two moves), the
// player's move is then made by the board's mouse events, and the time from its release to the
// computer's press and to its move made is taken, the gesture at the pace asked for included.
#pragma once

#include "opponent/search.h"
#include "session/gesture.h"

namespace measure {

struct ForcedOptions {
    int level = 3;    // the opponent: Cincaluk unless told otherwise
    int samples = 6;  // turns of each kind to measure
    session::Pace pace = session::Pace::Normal;
    otak::SearchOptions search;  // how the window's computer searches
};

// Prints a "measure: ..." line for each turn measured, then each kind's medians. Returns the
// exit status: 1 when no position of a kind was found.
int measureForcedTurns(const ForcedOptions& options);

}  // namespace measure
