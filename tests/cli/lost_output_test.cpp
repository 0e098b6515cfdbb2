// rimbul-cli with nowhere to write: a full disk, a closed standard output or a pipe whose
// reader has gone must give a failure status and one line on stderr, never the status of a
// run that worked, nor a death by SIGPIPE without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tests/cli/kept_games.h"
#include "tests/cli/run_cli.h"

namespace {

using clitest::runCli;
using clitest::Stdout;

std::string shown(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += a + " ";
    return text;
}

// Every command and every help text, each with output that fits well within one buffer
// (the help texts, position, search) or spans many writes (play, bench, selfplay, review),
// `game` a game file for the commands that read one.
std::vector<std::vector<std::string>> everyOutput(const std::string& game) {
    return {
        {"--help"},
        {"-h"},
        {"help"},
        {"play", "--help"},
        {"position", "--help"},
        {"search", "-h"},
        {"bench", "--help"},
        {"selfplay", "--help"},
        {"play", "--seed", "1"},
        {"position", "--pattern", "3"},
        {"search", "--depth", "3"},
        {"bench", "--budget-ms", "1"},
        {"selfplay", "--a", "0", "--b", "0", "--games", "3", "--budget-scale", "0.001", "--seed", "1"},
        {"review", "--help"},
        {"position", "--game", game, "--at", "5"},
        {"review", game, "--depth", "2"},
    };
}

constexpr int kOutputLost = 4;

TEST(LostOutputTest, EveryCommandSaysSoOnAFullDeviceAClosedStdoutOrAPipeWithoutReader) {
    struct Target {
        Stdout to;
        const char* shown;
        int reason;
    };
    const Target targets[] = {{Stdout::FullDevice, " >/dev/full", ENOSPC},
                              {Stdout::Closed, " >&-", EBADF},
                              {Stdout::NoReader, " | (reader gone)", EPIPE}};
    const clitest::ScratchFolder folder;
    const std::string game = folder.write("game.rimbul", otak::writeGameFile(clitest::randomGame(4, 6, 1)));
    for (const auto& args : everyOutput(game)) {
        // With somewhere to write, the command works: this is what the failures lose.
        const auto written = runCli(args);
        EXPECT_EQ(written.status, 0) << shown(args) << written.err;
        EXPECT_FALSE(written.out.empty()) << shown(args);
        for (const Target& target : targets) {
            SCOPED_TRACE(shown(args) + target.shown);
            const auto r = runCli(args, target.to);
            EXPECT_EQ(r.status, kOutputLost);
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_EQ(r.err.rfind("rimbul-cli", 0), 0u) << r.err;
            EXPECT_NE(r.err.find("cannot write to standard output"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(std::strerror(target.reason)), std::string::npos) << r.err;
        }
    }
    // Bad input has nothing to write, so nothing is lost: its status stays 2.
    for (const Target& target : targets) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"position", "--pattern", "0"}, {"teleport"}, {}}) {
            SCOPED_TRACE(shown(args) + target.shown);
            const auto r = runCli(args, target.to);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err.find("cannot write"), std::string::npos) << r.err;
        }
    }
}

TEST(LostOutputTest, ALongRunStopsAtTheFirstLostLine) {
    // A hundred thousand games take hours; the first lost line must end the run. The time
    // limit only keeps a tool that plays on from holding up the test run.
    const std::vector<std::string> args = {"selfplay",       "--a",   "0",      "--b", "0", "--games", "100000",
                                           "--budget-scale", "0.001", "--seed", "5"};
    for (const Stdout to : {Stdout::FullDevice, Stdout::Closed, Stdout::NoReader}) {
        const auto r = runCli(args, to, 120);
        EXPECT_EQ(r.status, kOutputLost) << (r.status < 0 ? "still playing after 120 s" : r.err);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // As `rimbul-cli selfplay ... | head -1`: the reader has its line, the tool says why it stopped.
    const auto r = runCli(args, Stdout::OneLine, 120);
    EXPECT_EQ(r.status, kOutputLost) << (r.status < 0 ? "still playing after 120 s" : r.err);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out.rfind("{\"game\":0,", 0), 0u) << r.out;
    EXPECT_NE(r.err.find(std::strerror(EPIPE)), std::string::npos) << r.err;
}

}  // namespace
