// What rimbul-cli scaling prints from its measurements: a line for each position and thread
// count, a line for each thread count over the whole suite, and the first pair of runs whose
// root scores differ, which fails the run. Kept apart from the measuring so that the figures,
// and a disagreement, can be checked on runs made up for the purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cli {

// One deepening of one position on one thread count, from a cold start.
struct ScalingRun {
    int threads = 1;
    double seconds = 0;   // wall time of the deepening
    long long nodes = 0;  // all threads' together, over every iteration
    int finishedDepth = 0;
    // Every root move's score, by ordinal, iteration after iteration (depth 1 first).
    std::vector<std::int32_t> scores;
};

// A position's runs, one thread's first, then the other thread counts in the order asked.
struct PositionScaling {
    std::string name;
    int depth = 0;  // the depth asked for
    std::vector<ScalingRun> runs;
};

// The same finished depth and every root score the same at every depth.
bool sameScores(const ScalingRun& a, const ScalingRun& b);

// One JSON line (with its line feed) for each run of `p`, compared with its first run:
//   {"position":name,"threads":t,"depth":d,"seconds":s,"nodes":n,"nps":x,"speedup":r,
//    "scoresAgree":b}
std::string positionLines(const PositionScaling& p);

// One JSON line for each thread count over all positions, and a last line:
//   {"threads":t,"positions":N,"geomeanSeconds":s,"speedup":r,"nps":x,"scoresAgree":b}
//   {"cores":c,"threadCounts":k,"allScoresAgree":b}
// the speed-up being the geometric mean of the positions' speed-ups, the node rate all
// nodes over all seconds. Every position has the same thread counts in the same order.
std::string summaryLines(const std::vector<PositionScaling>& all, int cores);

// "" when every run of every position agrees with its position's first; otherwise which
// position, depth and thread count first differ, for the message of the failed run.
std::string firstDisagreement(const std::vector<PositionScaling>& all);

// The end of the command: prints the summary lines, says on stderr where root scores first
// differ, if they do, and returns the exit status, 1 when they do. Throws OutputLost.
int finishScaling(const std::vector<PositionScaling>& all, int cores);

}  // namespace cli
