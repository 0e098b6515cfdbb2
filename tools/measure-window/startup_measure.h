// The start-up's own work: the main window made as the process entry makes it, with the
// language question answered at once and the splash's two seconds skipped, so that only
// the program's work is timed; then its resident memory once the window is up.
#pragma once

namespace measure {

// Prints "start-up-work-ends-us <epoch microseconds>" when the main window's start-up has
// done its work, and "resident <kB> kB" 200 ms after the window is shown. Returns the exit
// status.
int measureStartup();

}  // namespace measure
