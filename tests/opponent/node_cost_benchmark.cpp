// What one node of the full-width walk costs, against the floor of copy-make: a loop that
// does nothing but copy the 218-integer position once per node. The parts in between
// (executing the move, listing the moves of an interior position) show where the rest of
// the time goes.
#include <benchmark/benchmark.h>

#include "otak.h"
#include "test_boards.h"

namespace {

using namespace otak;

// A middle-game position with a branching kas-move tree (jumping mode, 26 moves in).
BoardState& middleGame() {
    gameSettings.openingRule = 0;
    gameSettings.kasJump = 1;
    BoardState& p = loadPattern(patternTable[12]);
    const int path[] = {3, 9, 17, 2, 2, 3, 0, 2, 0, 3, 2, 2, 1, 0, 1, 2, 1, 3, 2, 1, 0, 1, 4, 3, 2, 0};
    moveLog.replaying = true;
    for (int ordinal : path) applyMove(p, ordinal);
    moveLog.replaying = false;
    generateMoves(p);
    return p;
}

constexpr int kDepth = 7;

void FullWidthWalk(benchmark::State& state) {
    BoardState& root = middleGame();
    searchWalk = SearchWalk::FullWidth;
    long long nodes = 0;
    for (auto _ : state) {
        testboards::prepareRoot(root);
        testboards::searchWithoutDeadline(kDepth);
        nodes += nodeCount;
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["ns/node"] = benchmark::Counter(static_cast<double>(nodes),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["nodesPerSearch"] = static_cast<double>(nodeCount);
}
BENCHMARK(FullWidthWalk)->Unit(benchmark::kMillisecond);

// The floor: one whole-position copy per node, from one stack level to the next.
BoardState copies[kSearchPlies];

void CopyOnly(benchmark::State& state) {
    copies[0] = middleGame();
    long long nodes = 0;
    int n = 0;
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            copies[n + 1] = copies[n];
            benchmark::ClobberMemory();
            n = n + 1 == kDepth ? 0 : n + 1;
        }
        nodes += 1000;
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
    state.counters["ns/node"] = benchmark::Counter(static_cast<double>(nodes),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CopyOnly);

// Copy and execute: what every node of the walk does.
void CopyAndApply(benchmark::State& state) {
    BoardState& root = middleGame();
    const int count = movesOf(root).entryCount;
    gameSettings.searching = 1;
    long long nodes = 0;
    int j = 0;
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            copies[1] = root;
            applyMove(copies[1], j);
            benchmark::ClobberMemory();
            j = j + 1 == count ? 0 : j + 1;
        }
        nodes += 1000;
    }
    gameSettings.searching = 0;
    state.counters["ns/node"] = benchmark::Counter(static_cast<double>(nodes),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CopyAndApply);

// Listing the kas moves: what every interior node does on top.
void GenerateMoves(benchmark::State& state) {
    copies[1] = middleGame();
    copies[1][moves] = kSpareMoveListBase;
    long long lists = 0;
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            generateMoves(copies[1]);
            benchmark::ClobberMemory();
        }
        lists += 1000;
    }
    state.counters["ns/list"] = benchmark::Counter(static_cast<double>(lists),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["movesPerList"] = movesOf(copies[1]).entryCount;
}
BENCHMARK(GenerateMoves);

}  // namespace

BENCHMARK_MAIN();
