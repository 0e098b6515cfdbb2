// rimbul-measure-search: how long the search takes to deepen to a fixed depth on each
// bench position, from a cold start as rimbul-cli bench has it, on a given number of
// threads. Each position's depth is fixed (one thread takes a second or two there), so
// that runs of different builds and thread counts time the very same work. Prints one
// JSON line per position and a last line with the geometric mean; a root-score checksum
// on each line shows that the scores did not change.
//
//   taskset -c 8-11 rimbul-measure-search --threads 4 --repeat 3
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "otak.h"
#include "tools/rimbul-cli/bench_suite.h"

namespace {

using namespace otak;

struct Depth {
    const char* name;
    int depth;
};

// One thread takes about a second or two to deepen this far on each position.
const Depth kDepths[] = {
    {"opening-p1", 14},      {"opening-p22-asli", 16}, {"kas-select-p13-jump", 17}, {"kas-select-p39-jump", 17},
    {"kas-select-p35", 18},  {"early-p1", 20},         {"early-p40-asli-jump", 19}, {"early-p18", 21},
    {"middle-p13-jump", 16}, {"middle-p22-asli", 13},  {"middle-p35", 17},          {"late-p39-jump", 17},
    {"late-p18", 19},        {"late-p13-jump", 17},
};

int depthOf(const char* name) {
    for (const Depth& d : kDepths) {
        if (std::strcmp(d.name, name) == 0) return d.depth;
    }
    return 0;
}

struct Run {
    double seconds;
    long long nodes;
    unsigned long long checksum;
    int depth;
};

Run deepenTo(Search& search, const cli::SuitePosition& p, int depth) {
    BoardState position = cli::setUpSuitePosition(p);
    search.clearTable();
    search.resetOrdering();
    generateMoves(position);
    search.beginRoot(position);
    Run run{};
    const auto start = std::chrono::steady_clock::now();
    std::int32_t deadline = 0x7FFFFFFF;
    long long nodes = 0;
    int done = 0;
    for (int d = 1; d <= depth && movesOf(position).entryCount >= 2; ++d) {
        const int reached = search.searchToDepth(d, deadline);
        nodes += search.nodeCount();
        search.sortRootMoves();
        done = d;
        if (reached < d) break;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.nodes = nodes;
    run.depth = done;
    const MoveList& list = movesOf(position);
    unsigned long long sum = 1469598103934665603ull;
    for (int o = 0; o < list.entryCount; ++o) {
        for (int j = 0; j < list.entryCount; ++j) {
            if (list.entries[j].ordinal != o) continue;
            sum = (sum ^ static_cast<unsigned long long>(search.rootScores()[j] + 5000)) * 1099511628211ull;
        }
    }
    run.checksum = sum;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    int threads = 1;
    int repeat = 1;
    int calibrateMs = 0;
    int depthShift = 0;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (a == "--threads") {
            threads = std::atoi(value), ++i;
        } else if (a == "--repeat") {
            repeat = std::atoi(value), ++i;
        } else if (a == "--calibrate-ms") {
            calibrateMs = std::atoi(value), ++i;
        } else if (a == "--depth-shift") {
            depthShift = std::atoi(value), ++i;
        } else if (a == "--only") {
            only = value, ++i;
        } else {
            std::fprintf(stderr,
                         "Usage: rimbul-measure-search [--threads N] [--repeat R] [--depth-shift K] [--only NAME]\n"
                         "       rimbul-measure-search --calibrate-ms MS\n");
            return 2;
        }
    }
    SearchOptions options;
    options.threads = threads;
    Search search(options);
    if (calibrateMs > 0) {
        // The deepest depth each position reaches on one thread within the time given.
        for (const cli::SuitePosition& p : cli::benchSuite()) {
            int best = 1;
            for (int d = 1; d < kSearchPlies; ++d) {
                const Run run = deepenTo(search, p, d);
                if (run.seconds * 1000 > calibrateMs || run.depth < d) break;
                best = d;
            }
            std::printf("{\"%s\", %d},\n", p.name, best);
            std::fflush(stdout);
        }
        return 0;
    }
    double logSum = 0;
    double logMinSum = 0;
    int counted = 0;
    for (const cli::SuitePosition& p : cli::benchSuite()) {
        if (!only.empty() && only != p.name) continue;
        const int depth = depthOf(p.name) + depthShift;
        if (depth < 1) continue;
        std::vector<double> times;
        Run last{};
        for (int r = 0; r < repeat; ++r) {
            last = deepenTo(search, p, depth);
            times.push_back(last.seconds);
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        logSum += std::log(median);
        logMinSum += std::log(times.front());
        ++counted;
        std::printf(
            "{\"position\":\"%s\",\"depth\":%d,\"ms\":%.1f,\"minMs\":%.1f,\"nodes\":%lld,\"checksum\":\"%016llx\"}\n",
            p.name, last.depth, median * 1000, times.front() * 1000, last.nodes, last.checksum);
        std::fflush(stdout);
    }
    // The quickest of the repeats is the one least disturbed by other work on the machine.
    std::printf("{\"threads\":%d,\"positions\":%d,\"geomeanMs\":%.1f,\"geomeanMinMs\":%.1f}\n", threads, counted,
                counted > 0 ? std::exp(logSum / counted) * 1000 : 0.0,
                counted > 0 ? std::exp(logMinSum / counted) * 1000 : 0.0);
    return 0;
}
