// Standard output that says when it was not written: a full disk, a closed descriptor or
// a reader that went away must not end in a status that reads as success.
#pragma once

#include <stdexcept>

namespace cli {

// What was printed did not reach standard output; what() gives the reason. The entry turns
// it into one line on stderr and exit status 4.
struct OutputLost : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file the command was asked to write could not be written; what() says which and why. The
// entry turns it into one line on stderr and exit status 4, as lost standard output.
struct SaveFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Pushes everything printed so far to standard output and throws OutputLost when any of it,
// now or in an earlier write, failed. Long outputs call it after each piece, so that they
// stop at the first piece that is lost instead of working on for nobody.
void flushOutput();

}  // namespace cli
