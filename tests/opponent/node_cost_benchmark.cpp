// What one node of the full-width walk costs, against the floor of copy-make: a loop that
// does nothing but copy the position's 217 fields once per node (its list stays where it
// is: a walk lists each ply's moves on its own stack). The parts in between
// (executing the move, listing the moves of an interior position, both the plain way and
// the way the search does it) show where the rest of the time goes; the pruned walk on
// one and on two threads shows what the second core is worth.
#include <benchmark/benchmark.h>

#include "engine/line_masks.h"
#include "engine/movegen_masks.h"
#include "otak.h"
#include "engine/search_move.h"
#include "platform/largepages.h"
#include "tests/support/searching.h"

namespace {

using namespace otak;

// A middle-game position with a branching kas-move tree (jumping mode, 26 moves in).
BoardState middleGame() {
    Rules rules;
    rules.openingRule = 0;
    rules.kasJump = 1;
    BoardState p;
    loadPattern(p, patternTable[12], rules);
    const int path[] = {3, 9, 17, 2, 2, 3, 0, 2, 0, 3, 2, 2, 1, 0, 1, 2, 1, 3, 2, 1, 0, 1, 4, 3, 2, 0};
    for (int ordinal : path) applyMove(p, ordinal, MoveMode::Replay);
    generateMoves(p);
    return p;
}

// A search with its table in large pages, as the game and rimbul-cli make theirs.
SearchOptions benchSearch(SearchWalk walk, int threads = 1) {
    SearchOptions options;
    options.walk = walk;
    options.threads = threads;
    options.adviseMemory = plat::adviseLargePages;
    return options;
}

constexpr int kDepth = 7;

void FullWidthWalk(benchmark::State& state) {
    BoardState root = middleGame();
    Search search(benchSearch(SearchWalk::FullWidth));
    long long nodes = 0;
    for (auto _ : state) {
        search.beginRoot(root);
        testboard::searchWithoutDeadline(search, kDepth);
        nodes += search.nodeCount();
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["ns/node"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["nodesPerSearch"] = static_cast<double>(search.nodeCount());
}
BENCHMARK(FullWidthWalk)->Unit(benchmark::kMillisecond);

// The floor: one copy of the position's fields per node, from one stack level to the next.
BoardState copies[kSearchPlies];

void CopyOnly(benchmark::State& state) {
    copies[0] = middleGame();
    long long nodes = 0;
    int n = 0;
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            copies[n + 1].fields = copies[n].fields;
            benchmark::ClobberMemory();
            n = n + 1 == kDepth ? 0 : n + 1;
        }
        nodes += 1000;
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["ns/node"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CopyOnly);

// Copy and execute: what every node of a copy-make walk does. The copy's list is the
// root's, which a move made in search mode leaves alone.
void CopyAndApply(benchmark::State& state) {
    const BoardState root = middleGame();
    const int count = movesOf(root).entryCount;
    copies[1] = root;
    long long nodes = 0;
    int j = 0;
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            copies[1].fields = root.fields;
            applyMove(copies[1], j, MoveMode::Search);
            benchmark::ClobberMemory();
            j = j + 1 == count ? 0 : j + 1;
        }
        nodes += 1000;
    }
    state.counters["ns/node"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CopyAndApply);

// Listing the kas moves: what every interior node does on top.
void GenerateMoves(benchmark::State& state) {
    copies[1] = middleGame();
    long long lists = 0;
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            generateMoves(copies[1]);
            benchmark::ClobberMemory();
        }
        lists += 1000;
    }
    state.counters["ns/list"] =
        benchmark::Counter(static_cast<double>(lists), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["movesPerList"] = movesOf(copies[1]).entryCount;
}
BENCHMARK(GenerateMoves);

// Making a move in place and taking it back: what every node of the walks does instead of
// copying and executing.
void MakeAndUnmake(benchmark::State& state) {
    copies[0] = middleGame();
    const MoveList& list = movesOf(copies[0]);
    LineMasks masks;
    buildLineMasks(copies[0], masks);
    MoveUndo undo;
    long long nodes = 0;
    int j = 0;
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            makeSearchMove(copies[0], masks, list.entries[j], undo);
            benchmark::ClobberMemory();
            unmakeSearchMove(copies[0], masks, undo);
            j = j + 1 == list.entryCount ? 0 : j + 1;
        }
        nodes += 1000;
    }
    state.counters["ns/node"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(MakeAndUnmake);

// Listing the kas moves from the row and column masks, as the search does.
void GenerateMovesFromMasks(benchmark::State& state) {
    copies[1] = middleGame();
    LineMasks masks;
    buildLineMasks(copies[1], masks);
    static MoveList list;
    long long lists = 0;
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            generateMovesFromMasks(copies[1], masks, list);
            benchmark::ClobberMemory();
        }
        lists += 1000;
    }
    state.counters["ns/list"] =
        benchmark::Counter(static_cast<double>(lists), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["movesPerList"] = list.entryCount;
}
BENCHMARK(GenerateMovesFromMasks);

// The pruned walk to a fixed depth from a cold start, on one thread and on two: the time
// per search, in wall time, and the nodes (which two threads may count differently).
void PrunedWalk(benchmark::State& state) {
    BoardState root = middleGame();
    Search search(benchSearch(SearchWalk::Pruned, static_cast<int>(state.range(0))));
    long long nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        search.clearTable();
        search.resetOrdering();
        search.beginRoot(root);
        state.ResumeTiming();
        testboard::searchWithoutDeadline(search, 13);
        nodes += search.nodeCount();
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["nodesPerSearch"] = static_cast<double>(search.nodeCount());
}
BENCHMARK(PrunedWalk)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
