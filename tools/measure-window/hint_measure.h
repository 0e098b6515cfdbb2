// The time from the hint's key to the hint lit on the board: in a real window against an
// opponent, the player presses H at each turn, the time until the hint is shown (the search on
// the worker thread, its news through the event loop and the paint) is taken, and one of the
// player's moves is then played by the board's mouse events.
#pragma once

#include "opponent/search.h"

namespace measure {

// Measures `hints` hints and prints a "measure: hint ..." line for each, then their median and
// largest. Returns the exit status. The window's computer searches as `search` says.
int measureHints(int level, int hints, const otak::SearchOptions& search);

}  // namespace measure
