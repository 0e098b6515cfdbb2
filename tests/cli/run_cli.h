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

Result runCli(const std::vector<std::string>& args);

}  // namespace clitest
