// rimbul-cli scaling on two of the suite's positions, a few plies deep: a line for each
// position and thread count whose figures follow from one another, one thread measured first
// as the reference, summary lines that are the positions' figures put together, and every
// root score the same on every thread count, up to the most threads a search takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run_cli.h"

namespace {

using clitest::runCli;

// A JSON line's numbers and truth values by key, as text.
std::map<std::string, std::string> fieldsOf(const std::string& line) {
    std::map<std::string, std::string> fields;
    const std::regex field("\"([A-Za-z]+)\":(\"[^\"]*\"|[-0-9.]+|true|false)");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), field); it != std::sregex_iterator(); ++it) {
        fields[(*it)[1]] = (*it)[2];
    }
    return fields;
}

std::vector<std::map<std::string, std::string>> linesOf(const std::string& out) {
    std::vector<std::map<std::string, std::string>> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(fieldsOf(line));
    return lines;
}

double num(const std::map<std::string, std::string>& f, const std::string& key) {
    EXPECT_EQ(f.count(key), 1u) << key;
    return f.count(key) ? std::stod(f.at(key)) : 0;
}

// A figure printed against one computed from other printed figures, each rounded to its
// last printed digit (a microsecond in a few milliseconds): within half a percent.
void expectNear(double printed, double computed, const std::string& what) {
    EXPECT_NEAR(printed, computed, std::max(5e-3 * std::abs(computed), 1e-3)) << what;
}

TEST(ScalingCommandTest, FiguresFollowFromEachOtherAndTheScoresAgree) {
    const auto r = runCli({"scaling", "--depth", "10", "--positions", "opening-p1,kas-select-p35", "--threads", "3,2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto lines = linesOf(r.out);
    // Two positions on 1, 3 and 2 threads (one thread first), a line for each count, the last.
    ASSERT_EQ(lines.size(), 2u * 3 + 3 + 1) << r.out;
    const char* names[] = {"opening-p1", "kas-select-p35"};
    const int counts[] = {1, 3, 2};
    double logSeconds[3] = {}, logSpeedup[3] = {}, seconds[3] = {}, nodes[3] = {};
    for (int p = 0; p < 2; ++p) {
        const auto& one = lines[p * 3];
        for (int k = 0; k < 3; ++k) {
            const auto& f = lines[p * 3 + k];
            const std::string what = std::string(names[p]) + " on " + std::to_string(counts[k]) + " threads";
            EXPECT_EQ(f.at("position"), std::string("\"") + names[p] + "\"") << what;
            EXPECT_EQ(num(f, "threads"), counts[k]) << what;
            EXPECT_EQ(num(f, "depth"), 10) << what;
            EXPECT_EQ(f.at("scoresAgree"), "true") << what;
            EXPECT_GT(num(f, "nodes"), 1000) << what;
            expectNear(num(f, "nps"), num(f, "nodes") / num(f, "seconds"), what + ": nps");
            expectNear(num(f, "speedup"), num(one, "seconds") / num(f, "seconds"), what + ": speedup");
            logSeconds[k] += std::log(num(f, "seconds"));
            logSpeedup[k] += std::log(num(one, "seconds") / num(f, "seconds"));
            seconds[k] += num(f, "seconds");
            nodes[k] += num(f, "nodes");
        }
        EXPECT_EQ(num(one, "speedup"), 1.0);
    }
    for (int k = 0; k < 3; ++k) {
        const auto& f = lines[6 + k];
        const std::string what = std::to_string(counts[k]) + " threads over the suite";
        EXPECT_EQ(num(f, "threads"), counts[k]) << what;
        EXPECT_EQ(num(f, "positions"), 2) << what;
        expectNear(num(f, "geomeanSeconds"), std::exp(logSeconds[k] / 2), what + ": geomeanSeconds");
        expectNear(num(f, "speedup"), std::exp(logSpeedup[k] / 2), what + ": speedup");
        expectNear(num(f, "nps"), nodes[k] / seconds[k], what + ": nps");
        EXPECT_EQ(f.at("scoresAgree"), "true") << what;
    }
    EXPECT_GE(num(lines[9], "cores"), 1);
    EXPECT_EQ(num(lines[9], "threadCounts"), 3);
    EXPECT_EQ(lines[9].at("allScoresAgree"), "true");
}

// The most threads a search takes, more than the tool's other commands once allowed, on a
// position with fewer root moves than threads; and one thread given among the counts is
// measured once, first.
TEST(ScalingCommandTest, SixteenThreadsGiveOneThreadsScores) {
    const auto r = runCli({"scaling", "--depth", "8", "--positions", "early-p18", "--threads", "16,1,16"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 2u + 2 + 1) << r.out;
    EXPECT_EQ(num(lines[0], "threads"), 1);
    EXPECT_EQ(num(lines[1], "threads"), 16);
    EXPECT_EQ(lines[1].at("scoresAgree"), "true") << r.out;
    EXPECT_EQ(lines[4].at("allScoresAgree"), "true") << r.out;
}

TEST(ScalingCommandTest, OtherCommandsTakeSixteenThreads) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"search", "--depth", "5", "--threads", "16"},
          std::vector<std::string>{"bench", "--budget-ms", "1", "--threads", "16"}}) {
        const auto r = runCli(args);
        EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err;
    }
}

}  // namespace
