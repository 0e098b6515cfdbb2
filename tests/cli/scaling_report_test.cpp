// rimbul-cli scaling's figures and verdict from runs made up for the purpose: the speed-ups
// against one thread, the geometric means and node rates over the suite, and root scores that
// differ between thread counts failing the run, named where they first differ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/rimbul-cli/scaling.h"

namespace {

using cli::PositionScaling;
using cli::ScalingRun;

// Two iterations of a root with three moves.
const std::vector<std::int32_t> kScores = {1, -2, 0, 3, -1, 2};

ScalingRun run(int threads, double seconds, long long nodes, std::vector<std::int32_t> scores = kScores,
               int depth = 2) {
    ScalingRun r;
    r.threads = threads;
    r.seconds = seconds;
    r.nodes = nodes;
    r.finishedDepth = depth;
    r.scores = std::move(scores);
    return r;
}

// Position a: 2 s on one thread, 1 s on two (speed-up 2); b: 8 s and 1 s (speed-up 8).
std::vector<PositionScaling> twoPositions() {
    return {{"a", 2, {run(1, 2.0, 2000), run(2, 1.0, 3000)}}, {"b", 2, {run(1, 8.0, 8000), run(2, 1.0, 9000)}}};
}

TEST(ScalingReport, FiguresOfEachRunAndOfTheSuite) {
    const std::vector<PositionScaling> all = twoPositions();
    EXPECT_EQ(cli::positionLines(all[1]),
              "{\"position\":\"b\",\"threads\":1,\"depth\":2,\"seconds\":8.000000,\"nodes\":8000,\"nps\":1000,"
              "\"speedup\":1.000,\"scoresAgree\":true}\n"
              "{\"position\":\"b\",\"threads\":2,\"depth\":2,\"seconds\":1.000000,\"nodes\":9000,\"nps\":9000,"
              "\"speedup\":8.000,\"scoresAgree\":true}\n");
    // Geometric means: of 2 s and 8 s, 4 s; of 1 s and 1 s, 1 s; of the speed-ups 2 and 8, 4.
    // The node rate is all nodes over all seconds: 10000 / 10 s and 12000 / 2 s.
    EXPECT_EQ(cli::summaryLines(all, 6),
              "{\"threads\":1,\"positions\":2,\"geomeanSeconds\":4.000000,\"speedup\":1.000,\"nps\":1000,"
              "\"scoresAgree\":true}\n"
              "{\"threads\":2,\"positions\":2,\"geomeanSeconds\":1.000000,\"speedup\":4.000,\"nps\":6000,"
              "\"scoresAgree\":true}\n"
              "{\"cores\":6,\"threadCounts\":2,\"allScoresAgree\":true}\n");
    EXPECT_EQ(cli::firstDisagreement(all), "");
}

TEST(ScalingReport, ARunTooShortForTheClockDividesByNothing) {
    const PositionScaling p{"quick", 1, {run(1, 0.0, 10), run(4, 0.0, 10)}};
    EXPECT_EQ(cli::positionLines(p),
              "{\"position\":\"quick\",\"threads\":1,\"depth\":2,\"seconds\":0.000000,\"nodes\":10,\"nps\":10000000,"
              "\"speedup\":1.000,\"scoresAgree\":true}\n"
              "{\"position\":\"quick\",\"threads\":4,\"depth\":2,\"seconds\":0.000000,\"nodes\":10,\"nps\":10000000,"
              "\"speedup\":1.000,\"scoresAgree\":true}\n");
}

struct Disagreement {
    const char* what;
    ScalingRun differing;  // b's two-thread run
    const char* named;
};

// Whatever differs fails the run: a score at any depth, any move, or an iteration more or fewer.
TEST(ScalingReport, ScoresThatDifferFailTheRunWhereTheyFirstDiffer) {
    const Disagreement cases[] = {
        {"a score at the last depth", run(2, 1.0, 9000, {1, -2, 0, 3, -1, 1}),
         "b, 2 threads against 1: depth 2, move 2: score 1 against 2"},
        {"a score at the first depth", run(2, 1.0, 9000, {1, -3, 0, 3, -1, 1}),
         "b, 2 threads against 1: depth 1, move 1: score -3 against -2"},
        {"an iteration fewer", run(2, 1.0, 9000, {1, -2, 0}, 1), "b, 2 threads against 1: finished depth 1 against 2"},
    };
    for (const Disagreement& c : cases) {
        std::vector<PositionScaling> all = twoPositions();
        all[1].runs[1] = c.differing;
        EXPECT_EQ(cli::firstDisagreement(all), c.named) << c.what;
        const std::string lines = cli::positionLines(all[1]);
        EXPECT_NE(lines.find("\"threads\":1,\"depth\":2,\"seconds\":8.000000,\"nodes\":8000,\"nps\":1000,\"speedup\":"
                             "1.000,\"scoresAgree\":true}"),
                  std::string::npos)
            << c.what << "\n"
            << lines;
        EXPECT_NE(lines.find("\"speedup\":8.000,\"scoresAgree\":false}"), std::string::npos) << c.what << "\n" << lines;

        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = cli::finishScaling(all, 6);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << c.what;
        EXPECT_EQ(err, std::string("rimbul-cli scaling: root scores differ: ") + c.named + "\n") << c.what;
        EXPECT_NE(out.find("{\"threads\":1,\"positions\":2,\"geomeanSeconds\":4.000000,\"speedup\":1.000,\"nps\":"
                           "1000,\"scoresAgree\":true}\n"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("\"speedup\":4.000,\"nps\":6000,\"scoresAgree\":false}\n"), std::string::npos) << out;
        EXPECT_NE(out.find("{\"cores\":6,\"threadCounts\":2,\"allScoresAgree\":false}\n"), std::string::npos) << out;
    }
    // The first position's disagreement is named first.
    std::vector<PositionScaling> all = twoPositions();
    all[0].runs[1] = run(2, 1.0, 3000, {0, -2, 0, 3, -1, 2});
    all[1].runs[1] = run(2, 1.0, 9000, {1, -2, 0}, 1);
    EXPECT_EQ(cli::firstDisagreement(all), "a, 2 threads against 1: depth 1, move 0: score 0 against 1");
}

TEST(ScalingReport, AgreementEndsWithStatus0) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = cli::finishScaling(twoPositions(), 6);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, cli::summaryLines(twoPositions(), 6));
}

}  // namespace
