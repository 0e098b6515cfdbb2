// rimbul-cli's number options: one spelling for all of them, decimal digits alone. Anything
// else is bad input on one line of stderr, whichever option it was given to.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/cli/run_cli.h"

namespace {

using clitest::runCli;

struct NumberOption {
    std::vector<std::string> before;  // a command line that works with the option added
    const char* option;
};

// Every option that takes a whole number that cannot be negative.
const NumberOption kCountOptions[] = {
    {{"play"}, "seed"},
    {{"play"}, "pattern"},
    {{"play"}, "rule"},
    {{"play"}, "jump"},
    {{"position"}, "pattern"},
    {{"position"}, "rule"},
    {{"position"}, "jump"},
    {{"position"}, "first"},
    {{"search"}, "depth"},
    {{"search", "--depth", "2"}, "threads"},
    {{"bench"}, "budget-ms"},
    {{"bench", "--budget-ms", "1"}, "threads"},
    {{"selfplay", "--b", "0", "--games", "1"}, "a"},
    {{"selfplay", "--a", "0", "--games", "1"}, "b"},
    {{"selfplay", "--a", "0", "--b", "0", "--games", "1"}, "a-threads"},
    {{"selfplay", "--a", "0", "--b", "0", "--games", "1"}, "b-threads"},
    {{"selfplay", "--a", "0", "--b", "0"}, "games"},
    {{"selfplay", "--a", "0", "--b", "0", "--games", "1"}, "seed"},
    {{"selfplay", "--a", "0", "--b", "0", "--games", "1"}, "rule"},
    {{"selfplay", "--a", "0", "--b", "0", "--games", "1"}, "jump"},
    {{"ladder"}, "games"},
    {{"ladder", "--games", "4"}, "seed"},
    {{"ladder", "--games", "4"}, "rule"},
    {{"ladder", "--games", "4"}, "jump"},
    {{"scaling", "--positions", "early-p18", "--depth", "2"}, "threads"},
    {{"scaling", "--positions", "early-p18"}, "depth"},
    {{"scaling", "--positions", "early-p18", "--depth", "2"}, "repeat"},
};

// Refused by every number option: signs, blanks, other bases, exponents, words, other
// digits, and characters a conversion would stop at or skip.
const std::vector<std::string> kNeverANumber = {
    "+-0", "+0",  "+1", " 1",  "1 ", "\t1", "1\n", "0x1",  "0X1", "1e0", "1E0",
    "inf", "nan", "-",  "--1", "1-", "1_0", "1'0", "1..0", "0b1", "1k",  "\xd9\xa1" /* Arabic one */,
};

std::string shown(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += a + " ";
    return text;
}

void expectRefused(const NumberOption& o, const std::string& spelling) {
    std::vector<std::string> args = o.before;
    args.push_back(std::string("--") + o.option);
    args.push_back(spelling);
    SCOPED_TRACE(shown(args));
    const auto r = runCli(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(std::string("--") + o.option), std::string::npos) << r.err;
}

// A spelling that is taken, and taken as the same number as its plain spelling.
struct Accepted {
    std::vector<std::string> args;
    std::vector<std::string> sameAs;  // gives the same output; empty when the output varies
};

// An output without its node counts, which depend on how the search's threads shared the
// work when there are several.
std::string withoutNodeCounts(const std::string& out) {
    return std::regex_replace(out, std::regex("\"(nodes|busiest)\":[0-9]+"), "");
}

void expectAccepted(const Accepted& a) {
    SCOPED_TRACE(shown(a.args));
    const auto r = runCli(a.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(r.out.empty());
    if (!a.sameAs.empty()) {
        EXPECT_EQ(withoutNodeCounts(r.out), withoutNodeCounts(runCli(a.sameAs).out));
    }
}

TEST(NumberSpellingTest, WholeNumbersAreDecimalDigitsAlone) {
    std::vector<std::string> bad = kNeverANumber;
    // No fraction, nothing empty, no '-' where the range has no negative number (not even
    // "-0"), nothing beyond the range however many digits it has.
    for (const char* s : {"1.0", "1.", ".1", "", "-0", "-1", "2147483648", "99999999999999999999"}) {
        bad.push_back(s);
    }
    // Every spelling against an option of each way in (the options, a player's level), and
    // the telling few against every option.
    const NumberOption playSeed = {{"play"}, "seed"};
    const NumberOption playerLevel = {{"selfplay", "--b", "0", "--games", "1"}, "a"};
    for (const NumberOption& o : {playSeed, playerLevel}) {
        for (const std::string& spelling : bad) expectRefused(o, spelling);
    }
    for (const NumberOption& o : kCountOptions) {
        for (const char* spelling : {"+-0", "+1", " 1", "-0", "1.0", "0x1", "2147483648"}) expectRefused(o, spelling);
    }
    const Accepted good[] = {
        {{"play", "--seed", "007"}, {"play", "--seed", "7"}},  // decimal, not octal
        {{"play", "--seed", "2147483647", "--pattern", "40"}, {"play", "--seed=2147483647", "--pattern=40"}},
        {{"position", "--pattern", "040", "--first", "00", "--rule", "1"},
         {"position", "--pattern", "40", "--first", "0", "--rule", "1"}},
        {{"search", "--depth", "03", "--threads", "02"}, {"search", "--depth", "3"}},
        {{"selfplay", "--a", "00,full", "--b", "3", "--games", "01", "--budget-scale", "0.001", "--seed", "0"}, {}},
    };
    for (const Accepted& a : good) expectAccepted(a);
}

TEST(NumberSpellingTest, MoveOrdinalsTakeAMinusAndNothingElse) {
    // The ordinals' range has negative numbers, so "-1" is a number here; the replay refuses
    // it as beyond the list, naming the move.
    const NumberOption moves = {{"position"}, "moves"};
    for (const std::string& spelling : kNeverANumber) expectRefused(moves, spelling);
    for (const char* s : {"1.0", "3,+1", "3, 1", "3,-", "3,--1", "99999999999999999999"}) expectRefused(moves, s);
    const auto minus = runCli({"position", "--moves", "3,-1"});
    EXPECT_EQ(minus.status, 2);
    EXPECT_NE(minus.err.find("ordinal -1 at move 2 is beyond the list"), std::string::npos) << minus.err;
    expectAccepted({{"position", "--moves", "03,00"}, {"position", "--moves", "3,0"}});
}

TEST(NumberSpellingTest, DecimalsArePlainDecimalNotation) {
    const NumberOption scale = {{"selfplay", "--a", "0", "--b", "0", "--games", "1"}, "budget-scale"};
    std::vector<std::string> bad = kNeverANumber;
    for (const char* s : {"0x1p-3", "0X1P-3", "1e-2", "0.5e0", "INF", "infinity", "NaN", "-nan", "", ".", "1.2.3",
                          "0,5", "0.5.", "-0.5", "-0", "0.0005", "10.001", "20", "1e400"}) {
        bad.push_back(s);
    }
    for (const std::string& spelling : bad) expectRefused(scale, spelling);
    // Selfplay's output depends on the clock, so only that each is taken.
    for (const char* s : {"0.001", "0.5", ".5", "5.", "1", "10", "010.000"}) {
        std::vector<std::string> args = scale.before;
        args.insert(args.end(), {"--budget-scale", s, "--seed", "1"});
        expectAccepted({args, {}});
    }
}

}  // namespace
