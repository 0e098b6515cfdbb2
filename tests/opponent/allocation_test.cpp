// Nothing may be allocated while the computer chooses or searches. This program replaces
// the global operator new with one that counts, and watches whole choices at every level
// and deep searches of both walks, on one thread and shared among threads, of a search made
// before the counting starts (which makes its table, threads and stacks).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>
#include <random>

#include "otak.h"
#include "opponent/review.h"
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

SearchOptions onThreads(int threads) {
    SearchOptions options;
    options.threads = threads;
    return options;
}

// Each test's own search, made before anything is counted; a table that remembered another
// test's searches would answer them at once.
class NoAllocation : public ::testing::TestWithParam<int> {
protected:
    Search search{onThreads(GetParam())};
};

INSTANTIATE_TEST_SUITE_P(Threads, NoAllocation, ::testing::Values(1, 2, 3, 5, 8),
                         [](const auto& info) { return std::to_string(info.param) + "Threads"; });

TEST_P(NoAllocation, WholeChoicesAtEveryLevelAndWalk) {
    FixedTrace trace;
    std::mt19937 random(3);
    for (SearchWalk walk : {SearchWalk::Pruned, SearchWalk::FullWidth}) {
        for (int level = 0; level <= 3; ++level) {
            for (int moves : {0, 3, 12, 30}) {
                BoardState p = testboard::randomPosition(random, moves);
                if (p[stage] == GameOver) continue;
                search.setWalk(walk);
                ChoiceRequest request;
                request.level = level;
                request.budgetScale = 0.02;  // 20 ms (80 ms at level 3) still goes many plies deep
                const long before = allocations;
                const int choices = movesOf(p).entryCount;
                chooseComputerMove(search, p, request, trace);
                if (choices > 1) {
                    EXPECT_GT(search.iterations(), 0);
                }
                EXPECT_EQ(allocations - before, 0) << "level " << level << " after " << moves << " moves";
                EXPECT_NE(trace.last[0], '\0');
            }
        }
    }
}

TEST_P(NoAllocation, DeepSearchesWithFewRootMovesWhereThreadsHelpBelowTheRoot) {
    // One or two root moves: the other threads join the first ply of the root moves in
    // progress, and the frontier scores the last plies without making them.
    std::mt19937 random(12);
    int searched = 0;
    for (int sample = 0; sample < 300 && searched < 4; ++sample) {
        BoardState p = testboard::randomPosition(random, 10 + static_cast<int>(random() % 30));
        if (p[stage] != KasMove || movesOf(p).entryCount == 0 || movesOf(p).entryCount > 2) continue;
        ++searched;
        const long before = allocations;
        search.beginRoot(p);
        testboard::searchWithoutDeadline(search, 12);
        EXPECT_EQ(allocations - before, 0) << "sample " << sample;
        EXPECT_GT(search.nodeCount(), 1000);
    }
    EXPECT_EQ(searched, 4);
}

TEST_P(NoAllocation, DeepSearchesOfBothWalks) {
    std::mt19937 random(8);
    BoardState p = testboard::randomPosition(random, 10);
    for (SearchWalk walk : {SearchWalk::FullWidth, SearchWalk::Pruned}) {
        search.setWalk(walk);
        const long before = allocations;
        search.beginRoot(p);
        testboard::searchWithoutDeadline(search, walk == SearchWalk::FullWidth ? 6 : 10);
        search.sortRootMoves();
        const std::int32_t nodes = search.nodeCount();
        std::int32_t deadline = INT32_MAX;
        search.deepen(deadline, 6, nullptr);
        EXPECT_EQ(allocations - before, 0);
        EXPECT_GT(nodes, 1000);
    }
}

TEST_P(NoAllocation, ReviewsOfEveryMoveOfAGame) {
    // Each move of a whole game, the forced ones among them, from the record as a review
    // takes it: the position rebuilt, the deepening and the scores kept by ordinal.
    testboard::GameDriver game(31);
    game.start(9, 0);
    while (!game.over()) game.apply(game.randomIndex());
    const GameRecord record = game.record();
    BoardState position;
    int reviewed = 0;
    const long before = allocations;
    for (int move = 0; move < record.moveCount; ++move) {
        const std::optional<MoveReview> review = reviewMove(search, record, move, {1 << 29, 6}, position);
        if (review) ++reviewed;
    }
    EXPECT_EQ(allocations - before, 0);
    EXPECT_EQ(reviewed, record.moveCount);
}

TEST_P(NoAllocation, ThreadCountsUpToTheMostMadeAllocateNothingMore) {
    // The stacks of a thread stay with the search when fewer threads are asked for, and
    // serve again when they are asked for again.
    std::mt19937 random(21);
    BoardState p = testboard::randomPosition(random, 8);
    const long before = allocations;
    for (int threads = GetParam(); threads >= 1; --threads) {
        search.setThreads(threads);
        search.beginRoot(p);
        testboard::searchWithoutDeadline(search, 8);
    }
    search.setThreads(GetParam());
    search.beginRoot(p);
    testboard::searchWithoutDeadline(search, 8);
    EXPECT_EQ(allocations - before, 0);
    EXPECT_EQ(search.threads(), GetParam());
}

}  // namespace
