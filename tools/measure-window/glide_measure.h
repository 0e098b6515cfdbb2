// What the computer's glides cost: the demo plays in the real window, and the processor
// time of the program (all its threads) is added up over the frames of each glide alone,
// when the computer is not thinking. Run at the screen's ratio the window is on (under Xvfb,
// QT_SCALE_FACTOR gives a 2x screen).
#pragma once

#include "opponent/search.h"

namespace measure {

// Watches the demo for `seconds` and prints "measure: glides ..." with the frames, the
// frames per second and the processor use during glides (the X server's beside it when
// `xServerPid` is given). Returns the exit status. The window's computer searches as
// `search` says.
int measureGlides(int seconds, long xServerPid, const otak::SearchOptions& search);

}  // namespace measure
