/*
 * Turns measured runs into JSON lines and an exit status. Each position's first run is the
 * baseline: speed-ups divide its time by another run's, and agreement means equal depth and
 * scores. summaryLines combines the positions for each thread count, while firstDisagreement words
 * the earliest mismatch. finishScaling prints the former, then lets the latter decide the status.
 */
#include "tools/rimbul-cli/scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/rimbul-cli/output.h"

namespace cli {

namespace {

std::string fixed(double x, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    return text;
}

// A run too short for the clock to tell counts as a microsecond, so that no rate or ratio
// divides by nothing.
double secondsOf(const ScalingRun& run) { return std::max(run.seconds, 1e-6); }

std::string yesNo(bool b) { return b ? "true" : "false"; }

}  // namespace

bool sameScores(const ScalingRun& a, const ScalingRun& b) {
    return a.finishedDepth == b.finishedDepth && a.scores == b.scores;
}

std::string positionLines(const PositionScaling& p) {
    std::string out;
    for (const ScalingRun& run : p.runs) {
        const ScalingRun& one = p.runs.front();
        // The seconds are printed as measured, but the rate and speed-up use the floor of a
        // microsecond: a run of 0 seconds and 50 nodes shows 0.000000 and an nps of 50000000.
        out += "{\"position\":\"" + p.name + "\",\"threads\":" + std::to_string(run.threads) +
               ",\"depth\":" + std::to_string(run.finishedDepth) + ",\"seconds\":" + fixed(run.seconds, 6) +
               ",\"nodes\":" + std::to_string(run.nodes) + ",\"nps\":" + fixed(run.nodes / secondsOf(run), 0) +
               ",\"speedup\":" + fixed(secondsOf(one) / secondsOf(run), 3) +
               ",\"scoresAgree\":" + yesNo(sameScores(one, run)) + "}\n";
    }
    return out;
}

std::string summaryLines(const std::vector<PositionScaling>& all, int cores) {
    std::string out;
    // The first position sets the number of rows, so every other position needs at least as many
    // runs, in the same order of thread counts. With no positions, only the closing line is
    // written, with allScoresAgree true.
    const std::size_t counts = all.empty() ? 0 : all.front().runs.size();
    bool allAgree = true;
    for (std::size_t k = 0; k < counts; ++k) {
        double logSeconds = 0;
        double logSpeedup = 0;
        double seconds = 0;
        long long nodes = 0;
        bool agree = true;
        for (const PositionScaling& p : all) {
            const ScalingRun& run = p.runs[k];
            logSeconds += std::log(secondsOf(run));
            // Summed logarithms, divided by n and put through exp below, give the geometric mean:
            // speed-ups of 2 and 8 give 4, not 5.
            logSpeedup += std::log(secondsOf(p.runs.front()) / secondsOf(run));
            seconds += run.seconds;
            nodes += run.nodes;
            agree = agree && sameScores(p.runs.front(), run);
        }
        allAgree = allAgree && agree;
        const double n = static_cast<double>(all.size());
        // The rate divides summed nodes by summed seconds, so long positions weigh more than short
        // ones; the floor is applied to the sum here, not to each run.
        out += "{\"threads\":" + std::to_string(all.front().runs[k].threads) +
               ",\"positions\":" + std::to_string(all.size()) +
               ",\"geomeanSeconds\":" + fixed(std::exp(logSeconds / n), 6) +
               ",\"speedup\":" + fixed(std::exp(logSpeedup / n), 3) +
               ",\"nps\":" + fixed(nodes / std::max(seconds, 1e-6), 0) + ",\"scoresAgree\":" + yesNo(agree) + "}\n";
    }
    out += "{\"cores\":" + std::to_string(cores) + ",\"threadCounts\":" + std::to_string(counts) +
           ",\"allScoresAgree\":" + yesNo(allAgree) + "}\n";
    return out;
}

std::string firstDisagreement(const std::vector<PositionScaling>& all) {
    for (const PositionScaling& p : all) {
        // Every position must have at least one run here, since the baseline is taken before the
        // loop.
        const ScalingRun& one = p.runs.front();
        for (const ScalingRun& run : p.runs) {
            if (sameScores(one, run)) continue;
            std::string where;
            if (one.finishedDepth != run.finishedDepth) {
                where = "finished depth " + std::to_string(run.finishedDepth) + " against " +
                        std::to_string(one.finishedDepth);
            } else {
                // Both hold the same number of scores per iteration: the root's moves.
                const std::size_t perDepth = one.scores.size() / std::max(one.finishedDepth, 1);
                // The flat index gives depth and move: with 90 scores over 3 depths, perDepth is
                // 30, and a first difference at 47 is depth 2, move 17 (moves count from 0). The
                // floor of 1 on perDepth avoids dividing by zero when there are no scores, and a
                // list that ends early shows "none".
                std::size_t i = 0;
                while (i < one.scores.size() && i < run.scores.size() && one.scores[i] == run.scores[i]) ++i;
                where = "depth " + std::to_string(i / std::max<std::size_t>(perDepth, 1) + 1) + ", move " +
                        std::to_string(i % std::max<std::size_t>(perDepth, 1)) + ": score " +
                        (i < run.scores.size() ? std::to_string(run.scores[i]) : "none") + " against " +
                        (i < one.scores.size() ? std::to_string(one.scores[i]) : "none");
            }
            return p.name + ", " + std::to_string(run.threads) + " threads against " + std::to_string(one.threads) +
                   ": " + where;
        }
    }
    return "";
}

int finishScaling(const std::vector<PositionScaling>& all, int cores) {
    std::fputs(summaryLines(all, cores).c_str(), stdout);
    // Flushed before the check, so lost output throws OutputLost and the disagreement is then not
    // reported.
    flushOutput();
    const std::string disagreement = firstDisagreement(all);
    if (disagreement.empty()) return 0;
    std::fprintf(stderr, "rimbul-cli scaling: root scores differ: %s\n", disagreement.c_str());
    return 1;
}

}  // namespace cli
