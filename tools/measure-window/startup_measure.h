// The start-up's own work: the main window made as the process entry makes it, with the
// language question answered at once and the splash's two seconds skipped, so that only
// the program's work is timed; then its resident memory once the window is up.
#pragma once

#include "opponent/search.h"

namespace measure {

// Prints "start-up-work-ends-us <epoch microseconds>" when the main window's start-up has
// done its work, and "resident <kB> kB" 200 ms after the window is shown. Returns the exit
// status. The window's computer searches as `search` says.
int measureStartup(const otak::SearchOptions& search);

}  // namespace measure
