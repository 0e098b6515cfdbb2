// Starting on a display that cannot be used. Qt aborts the process when it cannot start its
// platform plugin or open the display (no X server where DISPLAY points, a platform name it does
// not know, "-display" or "-platform" naming either). While a DisplayGuard lives, around the
// application object's construction, such a failure ends the process instead with one line on
// standard error and exit status 2. What Qt reports meanwhile is held back: passed on as it was
// when the start goes well, summed up in that one line when it does not.
#pragma once

namespace plat {

class DisplayGuard {
public:
    // `program` begins the line, as in "rimbul: no usable display ...".
    explicit DisplayGuard(const char* program);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

}  // namespace plat
