// rimbul-cli: the game's rules and opponent from the terminal, for play, checks and
// measurements.
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "commands.h"
#include "options.h"

namespace {

const cli::Command kCommands[] = {
    {"play", "play one whole game with random legal moves, printing the board", cli::kPlayHelp, cli::runPlay},
    {"position", "print a position and its legal moves as one JSON line", cli::kPositionHelp, cli::runPosition},
    {"search", "score a position's moves with one fixed-depth search", cli::kSearchHelp, cli::runSearch},
    {"bench", "measure how deep both searches get within a time budget", cli::kBenchHelp, cli::runBench},
    {"selfplay", "play whole games between two computer players", cli::kSelfplayHelp, cli::runSelfplay},
};

void printOverview(std::FILE* out) {
    std::fprintf(out,
                 "usage: rimbul-cli COMMAND [OPTIONS]\n"
                 "       rimbul-cli COMMAND --help\n\n"
                 "Rimbul's rules engine and computer opponent from the terminal.\n\ncommands:\n");
    for (const cli::Command& c : kCommands) std::fprintf(out, "  %-10s %s\n", c.name, c.summary);
    std::fprintf(out, "\nBad input is reported on one line of stderr with exit status 2.\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        printOverview(stderr);
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printOverview(stdout);
        return 0;
    }
    for (const cli::Command& c : kCommands) {
        if (args[0] != c.name) continue;
        std::vector<std::string> rest(args.begin() + 1, args.end());
        for (const std::string& a : rest) {
            if (a == "--help" || a == "-h") {
                std::fputs(c.help, stdout);
                return 0;
            }
        }
        try {
            return c.run(rest);
        } catch (const cli::UsageError& e) {
            std::fprintf(stderr, "rimbul-cli %s: %s\n", c.name, e.what());
            return 2;
        }
    }
    std::fprintf(stderr, "rimbul-cli: unknown command '%s' (see rimbul-cli --help)\n", args[0].c_str());
    return 2;
}
