// The commands of rimbul-cli. Each returns the process exit status, reports bad input by
// throwing UsageError and lost output by throwing OutputLost.
#pragma once

#include <string>
#include <vector>

#include "opponent/search.h"

namespace cli {

// Exit statuses besides 0, as the overview lists them. FatalError ends the process with 3.
constexpr int kBadInputStatus = 2;
constexpr int kOutputLostStatus = 4;

struct Command {
    const char* name;
    const char* summary;  // one line for the overview
    const char* help;     // the full description of the command and its options
    int (*run)(const std::vector<std::string>& args, const otak::SearchOptions& searches);
};

// `searches` is what every search a command makes starts from: main's advice to the system
// on the search's table. The command sets each search's threads and walk itself.
int runPlay(const std::vector<std::string>& args, const otak::SearchOptions& searches);
int runPosition(const std::vector<std::string>& args, const otak::SearchOptions& searches);
int runSearch(const std::vector<std::string>& args, const otak::SearchOptions& searches);
int runBench(const std::vector<std::string>& args, const otak::SearchOptions& searches);
int runSelfplay(const std::vector<std::string>& args, const otak::SearchOptions& searches);
int runLadder(const std::vector<std::string>& args, const otak::SearchOptions& searches);
int runReview(const std::vector<std::string>& args, const otak::SearchOptions& searches);
int runScaling(const std::vector<std::string>& args, const otak::SearchOptions& searches);

// The most threads a command's search takes (--threads), as the help texts spell it.
#define RIMBUL_MOST_THREADS_TEXT "16"
static_assert(otak::kMostSearchThreads == 16, "the help texts say --threads 1..16");

// `searches` with the given threads and walk.
inline otak::SearchOptions withThreadsAndWalk(otak::SearchOptions searches, int threads, otak::SearchWalk walk) {
    searches.threads = threads;
    searches.walk = walk;
    return searches;
}

extern const char* const kPlayHelp;
extern const char* const kPositionHelp;
extern const char* const kSearchHelp;
extern const char* const kBenchHelp;
extern const char* const kSelfplayHelp;
extern const char* const kLadderHelp;
extern const char* const kReviewHelp;
extern const char* const kScalingHelp;

}  // namespace cli
