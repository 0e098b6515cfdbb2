// The record window's answer while a review runs: a game played to its end, its review started
// in the background (all cores but one, a second a move), and then ← and → pressed in the record
// window in turn, each timed from the key to the main board's repaint with the past position
// it picks.
#pragma once

#include "opponent/search.h"

namespace measure {

// Measures `keys` key presses and prints a "measure: record key ..." line for each, then their
// median and largest against a frame of 60 Hz. Returns the exit status. The window's computer
// searches as `search` says.
int measureRecord(int keys, const otak::SearchOptions& search);

}  // namespace measure
