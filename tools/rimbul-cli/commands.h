// The commands of rimbul-cli. Each returns the process exit status, reports bad input by
// throwing UsageError and lost output by throwing OutputLost.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Exit statuses besides 0, as the overview lists them. FatalError ends the process with 3.
constexpr int kBadInputStatus = 2;
constexpr int kOutputLostStatus = 4;

struct Command {
    const char* name;
    const char* summary;  // one line for the overview
    const char* help;     // the full description of the command and its options
    int (*run)(const std::vector<std::string>& args);
};

int runPlay(const std::vector<std::string>& args);
int runPosition(const std::vector<std::string>& args);
int runSearch(const std::vector<std::string>& args);
int runBench(const std::vector<std::string>& args);
int runSelfplay(const std::vector<std::string>& args);
int runLadder(const std::vector<std::string>& args);

extern const char* const kPlayHelp;
extern const char* const kPositionHelp;
extern const char* const kSearchHelp;
extern const char* const kBenchHelp;
extern const char* const kSelfplayHelp;
extern const char* const kLadderHelp;

}  // namespace cli
