// rimbul-cli: the game's rules and opponent from the terminal, for play, checks and
// measurements.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "opponent/search.h"
#include "platform/largepages.h"
#include "tools/rimbul-cli/commands.h"
#include "tools/rimbul-cli/options.h"
#include "tools/rimbul-cli/output.h"

namespace {

const cli::Command kCommands[] = {
    {"play", "play one whole game with random legal moves, printing the board", cli::kPlayHelp, cli::runPlay},
    {"position", "print a position and its legal moves as one JSON line", cli::kPositionHelp, cli::runPosition},
    {"search", "score a position's moves with one fixed-depth search", cli::kSearchHelp, cli::runSearch},
    {"bench", "measure how deep both searches get within a time budget", cli::kBenchHelp, cli::runBench},
    {"scaling", "time the search to a fixed depth on 1, 2, 4, ... threads", cli::kScalingHelp, cli::runScaling},
    {"selfplay", "play whole games between two computer players", cli::kSelfplayHelp, cli::runSelfplay},
    {"ladder", "play the selfplay ladder of the four opponents and print its table", cli::kLadderHelp, cli::runLadder},
    {"review", "score every move of a kept game against the best move", cli::kReviewHelp, cli::runReview},
};

// The caller picks the stream: stdout when help was asked for, where flushOutput then checks it,
// and stderr when the command line was empty, which counts as bad input.
void printOverview(std::FILE* out) {
    std::fprintf(out,
                 "Usage: rimbul-cli COMMAND [OPTIONS]\n"
                 "   or: rimbul-cli COMMAND --help\n\n"
                 "Rimbul's rules engine and computer opponent from the terminal.\n\nCommands:\n");
    for (const cli::Command& c : kCommands) std::fprintf(out, "  %-10s %s\n", c.name, c.summary);
    std::fprintf(out,
                 "\nNumbers:\n"
                 "  Every number is written in decimal digits alone: no blanks, no '+', no\n"
                 "  hexadecimal, exponent, inf or nan. A leading '-' only where the option's\n"
                 "  range has negative numbers; one decimal point only in a decimal number\n"
                 "  (--budget-scale), as in 0.25.\n\n"
                 "Exit status:\n"
                 "  0  done\n"
                 "  1  a fault inside the tool\n"
                 "  2  bad input\n"
                 "  3  the engine stopped (\"I am dead!\")\n"
                 "  4  the output could not be written (a full disk, a closed standard output)\n"
                 "Every failure but 0 is reported on one line of stderr.\n");
}

// An argument echoed in a message keeps the message on one line.
std::string printable(const std::string& text) {
    std::string shown;
    // Read as unsigned, since a plain char may be signed and the bytes of UTF-8 letters would then
    // be negative, fall below 0x20 and be escaped.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            // Room for the backslash, the x, two hexadecimal digits and the closing zero: a
            // newline, byte 10, becomes \x0a.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

bool asksForHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

}  // namespace

int main(int argc, char** argv) {
    // A reader that goes away (`rimbul-cli selfplay ... | head -1`) is lost output like any
    // other: the write fails with EPIPE and the run ends with status 4 and its line, rather
    // than being killed by the signal without a word.
    std::signal(SIGPIPE, SIG_IGN);
    // Every search of the tool has its table backed by large pages where the system has them.
    otak::SearchOptions searches;
    searches.adviseMemory = plat::adviseLargePages;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        printOverview(stderr);
        return cli::kBadInputStatus;
    }
    const cli::Command* command = nullptr;
    for (const cli::Command& c : kCommands) {
        if (args[0] == c.name) command = &c;
    }
    if (command == nullptr && !asksForHelp(args[0]) && args[0] != "help") {
        std::fprintf(stderr, "rimbul-cli: unknown command '%s' (see rimbul-cli --help)\n", printable(args[0]).c_str());
        return cli::kBadInputStatus;
    }
    const std::string prefix = command == nullptr ? "rimbul-cli" : std::string("rimbul-cli ") + command->name;
    try {
        int status = 0;
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (command == nullptr) {
            printOverview(stdout);
        } else if (std::any_of(rest.begin(), rest.end(), asksForHelp)) {
            std::fputs(command->help, stdout);
        } else {
            status = command->run(rest, searches);
        }
        // Help texts and short outputs are checked here, long ones also as they go.
        cli::flushOutput();
        return status;
    } catch (const cli::UsageError& e) {
        std::fprintf(stderr, "%s: %s\n", prefix.c_str(), printable(e.what()).c_str());
        return cli::kBadInputStatus;
    } catch (const cli::OutputLost& e) {
        std::fprintf(stderr, "%s: cannot write to standard output: %s\n", prefix.c_str(), e.what());
        return cli::kOutputLostStatus;
    } catch (const cli::SaveFailed& e) {
        std::fprintf(stderr, "%s: %s\n", prefix.c_str(), printable(e.what()).c_str());
        return cli::kOutputLostStatus;
    }
}
