// rimbul-cli scaling: how much faster the search gets to a fixed depth on more threads, on
// this machine, over the bench's positions, and whether every root score stays the same.
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "tools/rimbul-cli/bench_suite.h"
#include "tools/rimbul-cli/commands.h"
#include "tools/rimbul-cli/options.h"
#include "tools/rimbul-cli/output.h"
#include "tools/rimbul-cli/scaling.h"

namespace cli {

using namespace otak;

// Measures how the time of a fixed-depth search changes with the number of threads. runScaling
// settles the thread counts and positions, then has deepenOnce search each position on each count
// with one shared Search, which is reset before every run. RecordScores gathers nodes and root
// scores as the iterations finish, and those scores are compared with the first run of the
// position, made on one thread. That is why one thread has to stay at the front of the counts.
// Each position's lines are printed once all its counts are done, and finishScaling gets all the
// measurements at the end and gives the exit status.
const char* const kScalingHelp =
    "Usage: rimbul-cli scaling [OPTIONS]\n\n"
    "Times the search to a fixed depth on 1, 2, 4, ... threads, up to the cores this\n"
    "process may run on (as taskset leaves them), on each position of the bench's suite.\n"
    "Each search deepens as the computer's move choice does, from a cold start (no table,\n"
    "no killers, no history), to D plies or to the position's own depth, at which one\n"
    "thread of a current desktop machine takes about a second. For each position and\n"
    "thread count it prints\n"
    "  {\"position\":name,\"threads\":t,\"depth\":d,\n"
    "   \"seconds\":s,\"nodes\":n,\"nps\":x,\"speedup\":r,\n"
    "   \"scoresAgree\":b}\n"
    "where d is the deepest iteration, s its wall time, n the positions made by all\n"
    "threads over all iterations, x the nodes per second of wall time, r one thread's\n"
    "time over this one's, and b whether every root move's score at every depth is the\n"
    "one thread's. Then one line for each thread count over the whole suite:\n"
    "  {\"threads\":t,\"positions\":N,\"geomeanSeconds\":s,\n"
    "   \"speedup\":r,\"nps\":x,\"scoresAgree\":b}\n"
    "where s is the geometric mean of the times, r the geometric mean of the speed-ups\n"
    "and x all nodes over all seconds; and last\n"
    "  {\"cores\":c,\"threadCounts\":k,\"allScoresAgree\":b}\n"
    "Root scores that differ between thread counts are a fault of the search: the run\n"
    "prints its lines, says on stderr where the scores first differ, and exits with\n"
    "status 1.\n\n"
    "Pin the threads to cores of their own and keep other work off them, or the figures\n"
    "measure the machine's load:\n"
    "  taskset -c 8-14 rimbul-cli scaling\n\n"
    "Options:\n"
    "  --threads LIST   thread counts, 1.." RIMBUL_MOST_THREADS_TEXT
    " separated by commas (2,4,8); one thread\n"
    "                   is always measured first, as the others' reference (default\n"
    "                   1, 2, 4, ... below the number of cores, then that number,\n"
    "                   at most " RIMBUL_MOST_THREADS_TEXT
    ")\n"
    "  --depth D        every position's depth, 1..39 (default: each its own)\n"
    "  --positions LIST\n"
    "                   only these positions of the suite, by name as the lines\n"
    "                   have them, separated by commas (opening-p1,late-p18)\n"
    "                   (default all)\n"
    "  --repeat R       searches of each position on each thread count, 1..100, the\n"
    "                   fastest kept (default 1)\n";

namespace {

// The cores this process may run on: taskset's mask where the system tells it.
int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The mask comes first because hardware_concurrency may count cores that taskset has taken
    // away. The call can fail, for one when the machine has more processors than a cpu_set_t
    // holds, and then the count below is used.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency returns 0 when it cannot tell; 1 keeps the list of thread counts from
    // starting with 0.
    return cores < 1 ? 1 : static_cast<int>(cores);
}

// 1, 2, 4, ... below the cores (no more than a search takes), then the cores themselves.
std::vector<int> defaultThreadCounts(int cores) {
    const int most = std::min(cores, kMostSearchThreads);
    std::vector<int> counts;
    // The strict bound keeps `most` from being entered twice: 8 cores give 1, 2, 4 and then 8, 7
    // cores give 1, 2, 4 and then 7, and a single core skips the loop and gives just 1. With 24
    // cores `most` is 16, so the list ends there.
    for (int t = 1; t < most; t *= 2) counts.push_back(t);
    counts.push_back(most);
    return counts;
}

// The counts asked for, one thread first and each count once.
std::vector<int> threadCountsOf(const Options& options, int cores) {
    const auto text = options.text("threads");
    if (!text) return defaultThreadCounts(cores);
    const std::vector<long long> asked = parseIntegerList("threads", *text, 1, kMostSearchThreads);
    if (asked.empty()) throw UsageError("--threads: no thread count given");
    // One thread is put in before the list is read because runScaling takes the first run as the
    // reference. A list of 4,1,4,2 therefore becomes 1, 4, 2: the order asked for is kept and
    // repeats are dropped.
    std::vector<int> counts{1};
    for (long long t : asked) {
        if (std::find(counts.begin(), counts.end(), t) == counts.end()) counts.push_back(static_cast<int>(t));
    }
    return counts;
}

// Resolves the names to pointers into the suite, in the order given, or takes the whole suite when
// the option is absent. The pointers are good only while the suite's entries stay where they are,
// and the check for a name given twice compares them, so each call of benchSuite() has to hand out
// the same objects.
std::vector<const SuitePosition*> positionsOf(const Options& options) {
    std::vector<const SuitePosition*> chosen;
    const auto text = options.text("positions");
    if (!text) {
        for (const SuitePosition& p : benchSuite()) chosen.push_back(&p);
        return chosen;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text->find(',', start);
        // For opening-p1,late-p18 the first comma is at 10, so the name is the 10 characters from
        // 0 and the next one starts at 11. There no comma is found, so the rest of the text is the
        // name and the loop ends after it. An empty piece between commas is looked up like any
        // other name.
        const std::string name = text->substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const SuitePosition* found = nullptr;
        for (const SuitePosition& p : benchSuite()) {
            if (name == p.name) found = &p;
        }
        if (found == nullptr) throw UsageError("--positions: no position '" + name + "' in the suite");
        if (std::find(chosen.begin(), chosen.end(), found) != chosen.end()) {
            throw UsageError("--positions: '" + name + "' given twice");
        }
        chosen.push_back(found);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return chosen;
}

// Adds each finished iteration of a search to a ScalingRun. It keeps references to both, so the
// search and the run must outlive it; deepenOnce holds all three for the length of one deepening.
class RecordScores : public IterationObserver {
public:
    RecordScores(Search& search, ScalingRun& run) : search_(search), run_(run) {}
    void afterIteration(int depth, int) override {
        // Added and not assigned, so that the run's total covers all its iterations; this relies
        // on nodeCount() counting one iteration at a time.
        run_.nodes += search_.nodeCount();
        run_.finishedDepth = depth;
        // The list is sorted by now: each score goes where its move's ordinal says.
        const MoveList& list = movesOf(search_.root());
        // The iterations' scores lie one after another in a single vector. With 3 moves the second
        // iteration starts at 3, and a move of ordinal 2 that was sorted to the front has its
        // score stored at 5. Two runs can then be compared slot by slot however their lists were
        // sorted. Ordinals must lie in 0..entryCount-1, or the write leaves the block.
        const std::size_t at = run_.scores.size();
        run_.scores.resize(at + static_cast<std::size_t>(list.entryCount), kNoScore);
        for (int j = 0; j < list.entryCount; ++j) run_.scores[at + list.entries[j].ordinal] = search_.rootScores()[j];
    }

private:
    Search& search_;
    ScalingRun& run_;
};

// Makes one timed run from a cold start. The Search is shared by all runs, so its table and move
// ordering are cleared first; otherwise a later run would profit from what an earlier one found
// and look faster than its threads make it. Setting up the position, the threads and the root
// comes before the clock starts and is not part of the time.
ScalingRun deepenOnce(Search& search, const SuitePosition& p, int threads, int depth) {
    BoardState position = setUpSuitePosition(p);
    generateMoves(position);
    search.setThreads(threads);
    search.clearTable();
    search.resetOrdering();
    search.beginRoot(position);
    ScalingRun run;
    run.threads = threads;
    RecordScores recorder(search, run);
    // The largest value stands for no time limit, so that the depth ends the search and every
    // thread count does the same task.
    std::int32_t noDeadline = std::numeric_limits<std::int32_t>::max();
    const auto start = std::chrono::steady_clock::now();
    search.deepen(noDeadline, depth, &recorder);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

}  // namespace

int runScaling(const std::vector<std::string>& args, const SearchOptions& searches) {
    Options options(args, {{"threads", true}, {"depth", true}, {"positions", true}, {"repeat", true}});
    const int cores = usableCores();
    const std::vector<int> counts = threadCountsOf(options, cores);
    const std::vector<const SuitePosition*> positions = positionsOf(options);
    // The default 0 lies outside the accepted range, so it can only mean that --depth was not
    // given; the loop below then takes each position's own depth.
    const int depth = static_cast<int>(options.integer("depth", 1, kDeepestSearch, 0));
    const int repeats = static_cast<int>(options.integer("repeat", 1, 100, 1));

    // Built for the largest count; deepenOnce then sets the threads of each run. The maximum
    // exists because the list of counts holds at least one entry.
    Search search(withThreadsAndWalk(searches, *std::max_element(counts.begin(), counts.end()), SearchWalk::Pruned));
    std::vector<PositionScaling> all;
    for (const SuitePosition* p : positions) {
        PositionScaling measured;
        measured.name = p->name;
        measured.depth = depth > 0 ? depth : p->scalingDepth;
        for (const int threads : counts) {
            ScalingRun kept = deepenOnce(search, *p, threads, measured.depth);
            // The first count has no earlier run, so its own first search becomes the reference
            // and its repeats are checked against that. This is a copy because `kept` may be
            // replaced in the loop and is moved from after it.
            const ScalingRun reference = measured.runs.empty() ? kept : measured.runs.front();
            // The loop ends as soon as the kept run disagrees, so a faster run that agrees cannot
            // replace it and hide the difference. When all agree, times of 1.2, 1.0 and 1.1
            // seconds keep the 1.0.
            for (int r = 1; r < repeats && sameScores(reference, kept); ++r) {
                ScalingRun run = deepenOnce(search, *p, threads, measured.depth);
                // The fastest of the repeats, unless one disagrees: that one is kept, to be reported.
                if (!sameScores(reference, run) || run.seconds < kept.seconds) kept = std::move(run);
            }
            measured.runs.push_back(std::move(kept));
        }
        std::fputs(positionLines(measured).c_str(), stdout);
        flushOutput();  // a lost line stops the run before the next position
        all.push_back(std::move(measured));
    }
    return finishScaling(all, cores);
}

}  // namespace cli
