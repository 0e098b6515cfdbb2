// rimbul-cli bench: how deep the full-width and the pruned walk get within a time
// budget on a fixed suite of positions, whether they agree, and a node-count signature
// that changes only when the rules or the full-width search change.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/rimbul-cli/bench_suite.h"
#include "tools/rimbul-cli/commands.h"
#include "tools/rimbul-cli/output.h"
#include "tools/rimbul-cli/setup.h"

namespace cli {

using namespace otak;

const char* const kBenchHelp =
    "Usage: rimbul-cli bench [--budget-ms MS] [--threads N]\n\n"
    "For each position of a built-in suite (openings, kas selections, early, middle and\n"
    "late kas moves), deepens the search as the computer's move choice does (up to 39\n"
    "plies) within the budget, once full-width on one thread and once with the pruned\n"
    "walk on N threads, and prints\n"
    "  {\"position\":name,\"stage\":S,\"fullDepth\":d,\"prunedDepth\":d,\n"
    "   \"fullNodes\":n,\"prunedNodes\":n,\"fullNps\":x,\"prunedNps\":x,\n"
    "   \"scoresAgree\":true|false}\n"
    "where a depth is the deepest iteration finished within the budget, the Nps figures\n"
    "are nodes per second of wall time (all threads together), and scoresAgree compares\n"
    "every root move's score at every depth that both walks finished. The last line sums\n"
    "up:\n"
    "  {\"positions\":N,\"threads\":t,\"medianDepthGain\":g,\n"
    "   \"minDepthGain\":g,\"allScoresAgree\":b,\"signature\":n}\n"
    "where the signature is the total node count of full-width searches of the whole\n"
    "suite at depth 4 on one thread.\n\n"
    "Options:\n"
    "  --budget-ms MS   time for each deepening, 1..600000 (default 1000)\n"
    "  --threads N      threads of the pruned walk, 1.." RIMBUL_MOST_THREADS_TEXT " (default 1)\n";

namespace {

// The help text states this depth in its own words, so the two must be changed together;
// signatures taken at different depths cannot be compared.
constexpr int kSignatureDepth = 4;

// What one deepening found: the scores of every finished iteration, by ordinal.
struct Deepening {
    // Stays 0 when not even the first iteration finished within the budget.
    int finishedDepth = 0;
    long long nodes = 0;
    double seconds = 0;
    // Indexed by depth, then by the move's ordinal. A row holds real scores only where
    // finished[depth] is set.
    int scores[kSearchPlies][kMoveListRoom];
    bool finished[kSearchPlies] = {};
};

// Passed to Search::deepen as its observer, it copies an iteration's results out of the search
// before the next iteration can replace them.
class RecordIterations : public IterationObserver {
public:
    RecordIterations(Search& search, Deepening& out) : search_(search), out_(out) {}
    void afterIteration(int depth, int) override {
        // Added before the timeout check: the nodes of an iteration that was cut off count,
        // because the time spent on them is in the measured seconds too. Its scores and depth are
        // left out.
        out_.nodes += search_.nodeCount();
        if (search_.timedOut()) return;
        const MoveList& list = movesOf(search_.root());
        // Scores come in list order and are stored by ordinal, so that two walks can be compared
        // even if their root lists are ordered differently. If entry 2 has ordinal 5,
        // rootScores()[2] goes to scores[depth][5].
        for (int j = 0; j < list.entryCount; ++j) out_.scores[depth][list.entries[j].ordinal] = search_.rootScores()[j];
        out_.finished[depth] = true;
        out_.finishedDepth = depth;
    }

private:
    // Both are borrowed and must outlive the recorder.
    Search& search_;
    Deepening& out_;
};

// From a cold start, as if the search were new: no table, no killers, no history.
void deepen(Search& search, const SuitePosition& p, int budgetMs, Deepening& out) {
    BoardState position = setUpSuitePosition(p);
    // The same Search object serves one suite position after another, so without these two resets
    // a result would depend on the positions searched before it.
    search.clearTable();
    search.resetOrdering();
    generateMoves(position);
    search.beginRoot(position);
    RecordIterations recorder(search, out);
    // Started after the set-up and the clearing, so that nodes per second measure the search
    // alone.
    const auto start = std::chrono::steady_clock::now();
    // The deadline is a point on readClock's scale, not a duration; the steady clock serves only
    // to measure the time spent.
    std::int32_t deadline = readClock() + budgetMs;
    search.deepen(deadline, kDeepestSearch, &recorder);
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Compares scores exactly, at depths that both walks finished. With 9 plies finished by one and 13
// by the other, depths 1 to 9 are compared; with no depth in common the answer is true. Ordinals
// are taken to run from 0 to rootCount - 1.
bool agree(const Deepening& a, const Deepening& b, int rootCount) {
    for (int d = 1; d < kSearchPlies; ++d) {
        if (!a.finished[d] || !b.finished[d]) continue;
        for (int o = 0; o < rootCount; ++o) {
            if (a.scores[d][o] != b.scores[d][o]) return false;
        }
    }
    return true;
}

// `fullWidth` searches on one thread; the full-width walk keeps nothing from one search to
// the next, so what the deepenings left in it does not count.
long long signature(Search& fullWidth) {
    long long total = 0;
    for (const SuitePosition& p : benchSuite()) {
        BoardState position = setUpSuitePosition(p);
        generateMoves(position);
        fullWidth.beginRoot(position);
        // The largest signed 32-bit value stands for no deadline: a search cut short by the clock
        // would make the count depend on the machine's speed.
        std::int32_t noDeadline = 0x7FFFFFFF;
        fullWidth.searchToDepth(kSignatureDepth, noDeadline);
        total += fullWidth.nodeCount();
    }
    return total;
}

// Gives a whole number without an exponent, for printing as a bare JSON number.
std::string number(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", x);
    return text;
}

}  // namespace

int runBench(const std::vector<std::string>& args, const SearchOptions& searches) {
    Options options(args, {{"budget-ms", true}, {"threads", true}});
    const int budgetMs = static_cast<int>(options.integer("budget-ms", 1, 600000, 1000));
    const int threads = static_cast<int>(options.integer("threads", 1, kMostSearchThreads, 1));

    // Both searches live through the whole suite. The full-width one has a single thread whatever
    // --threads says, which the signature at the end relies on too.
    Search fullSearch(withThreadsAndWalk(searches, 1, SearchWalk::FullWidth));
    Search prunedSearch(withThreadsAndWalk(searches, threads, SearchWalk::Pruned));
    std::vector<int> gains;
    bool allAgree = true;
    for (const SuitePosition& p : benchSuite()) {
        Deepening full{};
        Deepening pruned{};
        deepen(fullSearch, p, budgetMs, full);
        deepen(prunedSearch, p, budgetMs, pruned);
        // Set up again because deepen keeps its board to itself; here it supplies the root's move
        // count and the stage to print.
        const BoardState position = setUpSuitePosition(p);
        const bool same = agree(full, pruned, movesOf(position).entryCount);
        allAgree = allAgree && same;
        // Plies gained by pruning: 15 against 9 gives 6. The gain is negative if the pruned walk
        // finished fewer.
        gains.push_back(pruned.finishedDepth - full.finishedDepth);
        // The seconds are raised to at least 1e-9 below, so that a time measured as zero cannot
        // cause a division by zero.
        std::printf(
            "{\"position\":\"%s\",\"stage\":%d,\"fullDepth\":%d,\"prunedDepth\":%d,\"fullNodes\":%lld,"
            "\"prunedNodes\":%lld,\"fullNps\":%s,\"prunedNps\":%s,\"scoresAgree\":%s}\n",
            p.name, position[stage], full.finishedDepth, pruned.finishedDepth, full.nodes, pruned.nodes,
            number(full.nodes / std::max(full.seconds, 1e-9)).c_str(),
            number(pruned.nodes / std::max(pruned.seconds, 1e-9)).c_str(), same ? "true" : "false");
        flushOutput();  // a lost line stops the run before the next position
    }
    std::vector<int> sorted = gains;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t m = sorted.size();
    // With an even count the two middle gains are averaged, and dividing by 2.0 keeps the half:
    // the suite's 14 entries use sorted[6] and sorted[7], so 5 and 6 give 5.5. The suite must not
    // be empty, here and for sorted.front() below.
    const double median = m % 2 == 1 ? sorted[m / 2] : (sorted[m / 2 - 1] + sorted[m / 2]) / 2.0;
    char medianText[32];
    std::snprintf(medianText, sizeof medianText, "%g", median);
    // The signature is computed while the arguments are evaluated, so its searches run after the
    // last position's line and outside any budget.
    std::printf(
        "{\"positions\":%zu,\"threads\":%d,\"medianDepthGain\":%s,\"minDepthGain\":%d,"
        "\"allScoresAgree\":%s,\"signature\":%lld}\n",
        m, threads, medianText, sorted.front(), allAgree ? "true" : "false", signature(fullSearch));
    return 0;
}

}  // namespace cli
