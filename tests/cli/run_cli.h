// Runs the built rimbul-cli as a separate process and collects what it printed.
#pragma once

#include <string>
#include <vector>

namespace clitest {

struct Result {
    int status;  // exit status, or -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Where the program's standard output goes.
enum class Stdout {
    Captured,    // a file read back into Result::out
    FullDevice,  // /dev/full: every write fails with "no space"
    Closed,      // descriptor 1 closed, as `>&-` leaves it
    NoReader,    // a pipe whose reader has gone before the program starts
    OneLine,     // a pipe whose reader reads the first line into Result::out and goes, as `| head -1`
};

// With giveUpSeconds > 0 a program still running after that long is killed and its status
// is -1: for runs that would go on for hours if the program did not stop by itself.
Result runCli(const std::vector<std::string>& args, Stdout stdoutTo = Stdout::Captured, int giveUpSeconds = 0);

}  // namespace clitest
