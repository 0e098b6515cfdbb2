// What playing costs in a real window: the program plays the human's moves itself through
// the board's own mouse events against an opponent, and reports processor use while the
// human ponders (pointer off the moves, pointer resting on a column, the ended game on
// show), and for each of the computer's replies the time from the release of the human's
// move to the first paint event the window serves while the computer thinks, to the first
// frame of the glide (the computer's choice included), and the glide's frames per second
// and processor use.
#pragma once

#include "opponent/search.h"

namespace measure {

struct PlayOptions {
    int level = 3;               // the opponent: 0 Cakoi, 1 Ambuyat, 2 Belacan, 3 Cincaluk
    int replies = 60;            // the computer's replies to measure at most (a whole game, as a rule)
    long xServerPid = 0;         // the X server, for its share of the drawing; 0 when unknown
    otak::SearchOptions search;  // how the window's computer searches
};

// Runs the measurement to its end and prints "measure: ..." lines. Returns the exit status.
int measurePlay(const PlayOptions& options);

}  // namespace measure
