// Nothing may be allocated while the computer chooses or searches. This program replaces
// the global operator new with one that counts, and watches whole choices at every level
// and deep searches of both walks, on one thread and shared among threads (whose threads
// and records are made when their number is set, before the counting starts).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include "otak.h"
#include "opponent/search_threads.h"
#include "opponent/transposition.h"
#include "tests/support/random_play.h"
#include "tests/support/searching.h"

// GCC pairs the replaced operator new with the free below as if they were mismatched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace otak;

// Keeps the trace in place, so that the sink itself allocates nothing either.
class FixedTrace : public TraceSink {
public:
    void setText(const char* text) override {
        int k = 0;
        while (text[k] != '\0' && k < 4095) {
            last[k] = text[k];
            ++k;
        }
        last[k] = '\0';
    }
    char last[4096] = {};
};

TEST(CountingOperatorNew, SeesAllocations) {
    const long before = allocations;
    int* volatile p = new int(3);
    delete p;
    EXPECT_EQ(allocations - before, 1);
}

class NoAllocation : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        setSearchThreads(GetParam());
        clearTable();  // a table that remembers the same search would answer it at once
    }
    void TearDown() override { setSearchThreads(1); }
};

INSTANTIATE_TEST_SUITE_P(Threads, NoAllocation, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "Threads"; });

TEST_P(NoAllocation, WholeChoicesAtEveryLevelAndWalk) {
    FixedTrace trace;
    std::mt19937 random(3);
    choiceBudgetScale = 0.02;  // 20 ms (80 ms at level 3) still goes many plies deep
    for (SearchWalk walk : {SearchWalk::Pruned, SearchWalk::FullWidth}) {
        for (int level = 0; level <= 3; ++level) {
            for (int moves : {0, 3, 12, 30}) {
                BoardState& p = testboard::randomPosition(random, moves);
                if (p[stage] == GameOver) continue;
                searchWalk = walk;
                gameSettings.level = level;
                const long before = allocations;
                const int choices = movesOf(p).entryCount;
                chooseComputerMove(p, trace);
                if (choices > 1) {
                    EXPECT_GT(lastChoiceIterations(), 0);
                }
                EXPECT_EQ(allocations - before, 0) << "level " << level << " after " << moves << " moves";
                EXPECT_NE(trace.last[0], '\0');
            }
        }
    }
    choiceBudgetScale = 1.0;
    searchWalk = SearchWalk::Pruned;
    gameSettings = GameSettings{};
}

TEST_P(NoAllocation, DeepSearchesWithFewRootMovesWhereThreadsHelpBelowTheRoot) {
    // One or two root moves: the other threads join the first ply of the root moves in
    // progress, and the frontier scores the last plies without making them.
    std::mt19937 random(12);
    int searched = 0;
    for (int sample = 0; sample < 300 && searched < 4; ++sample) {
        BoardState& p = testboard::randomPosition(random, 10 + static_cast<int>(random() % 30));
        if (p[stage] != KasMove || movesOf(p).entryCount == 0 || movesOf(p).entryCount > 2) continue;
        ++searched;
        SearchScope scope(p);
        searchWalk = SearchWalk::Pruned;
        const long before = allocations;
        testboard::searchWithoutDeadline(12);
        EXPECT_EQ(allocations - before, 0) << "sample " << sample;
        EXPECT_GT(nodeCount, 1000);
    }
    EXPECT_EQ(searched, 4);
}

TEST_P(NoAllocation, DeepSearchesOfBothWalks) {
    std::mt19937 random(8);
    BoardState& p = testboard::randomPosition(random, 10);
    SearchScope scope(p);
    for (SearchWalk walk : {SearchWalk::FullWidth, SearchWalk::Pruned}) {
        searchWalk = walk;
        const long before = allocations;
        testboard::searchWithoutDeadline(walk == SearchWalk::FullWidth ? 6 : 10);
        sortRootMoves();
        EXPECT_EQ(allocations - before, 0);
        EXPECT_GT(nodeCount, 1000);
    }
    searchWalk = SearchWalk::Pruned;
}

}  // namespace
