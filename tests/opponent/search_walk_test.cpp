// The search walks: scores at the horizon and at game ends, the return value, the clock,
// and the ordering of the root moves. Every case runs on both walks, which must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "otak.h"
#include "tests/support/boards.h"
#include "tests/support/random_play.h"
#include "tests/support/searching.h"

namespace {

using namespace otak;
using testboard::searchWithoutDeadline;

SearchOptions onWalk(SearchWalk walk) {
    SearchOptions options;
    options.walk = walk;
    return options;
}

BoardState patternPosition(int pattern) {
    BoardState p;
    loadPattern(p, patternTable[pattern]);
    return p;
}

class BothWalks : public ::testing::TestWithParam<SearchWalk> {
protected:
    void TearDown() override { setClockSource(nullptr); }
    Search search{onWalk(GetParam())};
};

INSTANTIATE_TEST_SUITE_P(Walks, BothWalks, ::testing::Values(SearchWalk::FullWidth, SearchWalk::Pruned),
                         [](const auto& info) { return info.param == SearchWalk::FullWidth ? "FullWidth" : "Pruned"; });

TEST_P(BothWalks, EmptyRootListReturnsAtOnceAndScoresNothing) {
    BoardState root = testboard::twoMoveEnding(0, 0, false);
    movesOf(root).entryCount = 0;
    search.beginRoot(root);
    search.rootScores()[0] = 777;
    EXPECT_EQ(searchWithoutDeadline(search, 5), 0);
    EXPECT_EQ(search.nodeCount(), 0);
    EXPECT_EQ(search.rootScores()[0], 777);
}

TEST_P(BothWalks, DepthOneScoresAreTheDifferenceAfterTheMoveAlone) {
    std::mt19937 random(11);
    for (int moves : {0, 1, 2, 3, 4, 8, 20, 40}) {
        BoardState root = testboard::randomPosition(random, moves);
        if (root[stage] == GameOver) continue;
        search.beginRoot(root);
        ASSERT_EQ(searchWithoutDeadline(search, 1), 1) << "after " << moves << " moves";
        const MoveList& list = movesOf(root);
        const int s = root[sideToMove];
        EXPECT_EQ(search.nodeCount(), list.entryCount);
        for (int j = 0; j < list.entryCount; ++j) {
            int gain = 0;
            for (int k = 0; k < list.entries[j].cellCount; ++k)
                gain += pieceValue(root[cells + list.entries[j].cells[k]]);
            EXPECT_EQ(search.rootScores()[j], root[captured + s] - root[captured + 1 - s] + gain)
                << "after " << moves << " moves, root move " << j;
        }
    }
}

TEST_P(BothWalks, TheRootStaysAsItWasButForTheOrderOfItsList) {
    // The root is the caller's own position (the game's, in a game): the walks make their
    // moves on their own copies.
    std::mt19937 random(19);
    for (int moves : {0, 2, 10, 30}) {
        BoardState root = testboard::randomPosition(random, moves);
        if (root[stage] == GameOver) continue;
        const BoardState before = root;
        search.beginRoot(root);
        searchWithoutDeadline(search, GetParam() == SearchWalk::FullWidth ? 4 : 7);
        EXPECT_EQ(root, before) << "after " << moves << " moves";
        search.sortRootMoves();
        EXPECT_EQ(root.fields, before.fields);
        EXPECT_EQ(root.rules, before.rules);
        EXPECT_EQ(movesOf(root).entryCount, movesOf(before).entryCount);
    }
}

// On twoMoveEnding every line is: side 0 captures 1 point, side 1 captures 1 point,
// then side 0 (the root side) cannot move. The last position lies at ply 2.
struct EndingCase {
    const char* name;
    int captured0, captured1;  // before the two captures
    bool leftover;             // 4 points nobody can capture stay on the board
    int depth;
    int expected;  // every root move's score
    int reached;
};

class GameEnds : public ::testing::TestWithParam<std::tuple<SearchWalk, EndingCase>> {};

const EndingCase kEndings[] = {
    // The horizon at ply 2 meets the ended game as a plain leaf: neither 50 nor forfeit.
    {"WonAtHorizonIsPlainLeaf", 11, 6, false, 2, 5, 2},
    {"ForfeitAtHorizonIsPlainLeaf", 11, 6, true, 2, 5, 2},
    // Inside the horizon: 12 against 7 with nothing left is a win by 5, pushed to 55.
    {"WonInsideHorizon", 11, 6, false, 3, 55, 2},
    {"LostInsideHorizon", 6, 11, false, 5, -55, 2},
    {"DrawnInsideHorizonStaysZero", 11, 11, false, 4, 0, 2},
    // The stuck side has captured 12 against 7 but points remain: it forfeits them all.
    {"ForfeitInsideHorizon", 11, 6, true, 3, -69, 2},
    {"ForfeitDeeperHorizon", 11, 6, true, 7, -69, 2},
    {"DepthOne", 11, 6, true, 1, 6, 1},
};

TEST_P(GameEnds, EveryRootMoveGetsTheEndingsScore) {
    const auto& [walk, c] = GetParam();
    Search search(onWalk(walk));
    BoardState root = testboard::twoMoveEnding(c.captured0, c.captured1, c.leftover);
    ASSERT_EQ(movesOf(root).entryCount, 4);
    search.beginRoot(root);
    EXPECT_EQ(searchWithoutDeadline(search, c.depth), c.reached);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(search.rootScores()[j], c.expected) << "root move " << j;
}

INSTANTIATE_TEST_SUITE_P(Endings, GameEnds,
                         ::testing::Combine(::testing::Values(SearchWalk::FullWidth, SearchWalk::Pruned),
                                            ::testing::ValuesIn(kEndings)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == SearchWalk::FullWidth ? "FullWidth_"
                                                                                                 : "Pruned_") +
                                    std::get<1>(info.param).name;
                         });

TEST(FullWidthWalk, CountsEveryPositionMade) {
    Search search(onWalk(SearchWalk::FullWidth));
    BoardState root = testboard::twoMoveEnding(11, 6, true);
    search.beginRoot(root);
    // Four root moves, two replies to each, and the replies end the game.
    EXPECT_EQ(searchWithoutDeadline(search, 1), 1);
    EXPECT_EQ(search.nodeCount(), 4);
    EXPECT_EQ(searchWithoutDeadline(search, 3), 2);
    EXPECT_EQ(search.nodeCount(), 12);
}

// A clock that advances by one millisecond at every reading.
std::int32_t ticks = 0;
std::int32_t tickingClock() { return ticks++; }

TEST_P(BothWalks, DeadlineMovesOnByTheTimeTheReadingTook) {
    BoardState root = patternPosition(0);
    search.beginRoot(root);
    ticks = 0;
    setClockSource(tickingClock);
    std::int32_t deadline = 10;
    // Check k (at node 1000k) reads 2(k-1) and moves the deadline by 1: the deadline is
    // 10 + (k-1) there, so check 11 is the first to find it passed. Without the moving,
    // check 6 would be.
    search.searchToDepth(GetParam() == SearchWalk::FullWidth ? 5 : 12, deadline);
    EXPECT_TRUE(search.timedOut());
    EXPECT_EQ(search.nodeCount(), 11000);
    EXPECT_EQ(deadline, 20);
}

TEST_P(BothWalks, DeadlineAtTheEndOfTheClocksRangeNeverPasses) {
    // "No deadline" must survive being moved on by slow clock readings.
    BoardState root = patternPosition(0);
    search.beginRoot(root);
    ticks = 0;
    setClockSource(tickingClock);
    std::int32_t deadline = INT32_MAX;
    search.searchToDepth(GetParam() == SearchWalk::FullWidth ? 5 : 12, deadline);
    EXPECT_FALSE(search.timedOut());
    EXPECT_GT(search.nodeCount(), 2000);
    EXPECT_EQ(deadline, INT32_MAX);
}

// Readings below the deadline for the first `budget` readings, far beyond it after.
int readingsLeft = 0;
std::int32_t runningOutClock() { return readingsLeft-- > 0 ? 0 : 1000000; }

TEST(FullWidthWalk, InterruptedIterationKeepsTheEarlierScoresOfUnfinishedMoves) {
    Search search(onWalk(SearchWalk::FullWidth));
    BoardState root = patternPosition(0);
    search.beginRoot(root);
    const std::int32_t* rootScores = search.rootScores();
    const int c = movesOf(root).entryCount;
    ASSERT_EQ(searchWithoutDeadline(search, 1), 1);
    std::int32_t shallow[kMoveListRoom];
    std::copy(rootScores, rootScores + c, shallow);
    ASSERT_EQ(searchWithoutDeadline(search, 4), 4);
    const int fullNodes = search.nodeCount();
    std::int32_t deep[kMoveListRoom];
    std::copy(rootScores, rootScores + c, deep);

    // Depth 1 again, then depth 4 stopped at about half its nodes.
    searchWithoutDeadline(search, 1);
    readingsLeft = 2 * (fullNodes / 2 / 1000);
    setClockSource(runningOutClock);
    std::int32_t deadline = 100;
    const int reached = search.searchToDepth(4, deadline);
    setClockSource(nullptr);

    EXPECT_TRUE(search.timedOut());
    EXPECT_EQ(reached, 4);
    EXPECT_EQ(search.nodeCount() % 1000, 0);
    EXPECT_LT(search.nodeCount(), fullNodes);
    // The walk takes the root moves in order: a prefix is finished with the deep scores,
    // the rest keep the shallow ones.
    int finished = 0;
    while (finished < c && rootScores[finished] == deep[finished]) ++finished;
    EXPECT_GT(finished, 0);
    EXPECT_LT(finished, c);
    int differing = 0;
    for (int j = finished; j < c; ++j) {
        EXPECT_EQ(rootScores[j], shallow[j]) << "root move " << j;
        differing += shallow[j] != deep[j];
    }
    EXPECT_GT(differing, 0) << "the case shows nothing if the unfinished moves score the same at both depths";
}

TEST(PrunedWalk, InterruptedIterationKeepsEarlierScoresAndFinishedOnesAreExact) {
    BoardState root = patternPosition(3);
    const int c = movesOf(root).entryCount;
    Search full(onWalk(SearchWalk::FullWidth));
    full.beginRoot(root);
    searchWithoutDeadline(full, 2);
    std::int32_t shallow[kMoveListRoom];
    std::copy(full.rootScores(), full.rootScores() + c, shallow);
    searchWithoutDeadline(full, 6);
    std::int32_t deep[kMoveListRoom];
    std::copy(full.rootScores(), full.rootScores() + c, deep);

    // A pruned search that knows nothing yet, its root scores those of the shallow search.
    Search pruned(onWalk(SearchWalk::Pruned));
    pruned.beginRoot(root);
    std::copy(shallow, shallow + c, pruned.rootScores());
    readingsLeft = 2;  // one check passes, the second stops the walk at node 2000
    setClockSource(runningOutClock);
    std::int32_t deadline = 100;
    pruned.searchToDepth(6, deadline);
    setClockSource(nullptr);

    EXPECT_TRUE(pruned.timedOut());
    EXPECT_EQ(pruned.nodeCount(), 2000);
    int unfinished = 0;
    for (int j = 0; j < c; ++j) {
        EXPECT_TRUE(pruned.rootScores()[j] == deep[j] || pruned.rootScores()[j] == shallow[j]) << "root move " << j;
        unfinished += pruned.rootScores()[j] != deep[j];
    }
    EXPECT_GT(unfinished, 0);
}

TEST(BeginRoot, ForgetsTheScoresAndIterationsOfTheRootBefore) {
    Search search;
    BoardState first = testboard::twoMoveEnding(11, 6, true);
    search.beginRoot(first);
    std::int32_t deadline = INT32_MAX;
    ASSERT_EQ(search.deepen(deadline, 3, nullptr), 3);
    ASSERT_EQ(search.iterations(), 3);
    ASSERT_EQ(search.rootScores()[0], -69);
    BoardState second = patternPosition(0);
    search.beginRoot(second);
    EXPECT_EQ(&search.root(), &second);
    EXPECT_EQ(search.iterations(), 0);
    for (int j = 0; j < kMoveListRoom; ++j) EXPECT_EQ(search.rootScores()[j], kNoScore) << "root move " << j;
}

TEST(SortRootMoves, IsAnUnstableSelectionSortCarryingWholeEntries) {
    Search search;
    BoardState root = patternPosition(0);
    search.beginRoot(root);
    std::int32_t* rootScores = search.rootScores();
    MoveList& list = movesOf(root);
    list.entryCount = 3;
    rootScores[0] = 2;
    rootScores[1] = 2;
    rootScores[2] = 3;
    const MoveEntry before[3] = {list.entries[0], list.entries[1], list.entries[2]};
    search.sortRootMoves();
    EXPECT_EQ(rootScores[0], 3);
    EXPECT_EQ(rootScores[1], 2);
    EXPECT_EQ(rootScores[2], 2);
    // 3 swaps with the first 2, which then sits behind the second 2.
    EXPECT_EQ(list.entries[0].ordinal, 2);
    EXPECT_EQ(list.entries[1].ordinal, 1);
    EXPECT_EQ(list.entries[2].ordinal, 0);
    EXPECT_EQ(list.entries[0].key, before[2].key);
    EXPECT_EQ(list.entries[2].cells[4], before[0].cells[4]);
}

TEST(SortRootMoves, LeavesShortListsAlone) {
    Search search;
    BoardState root = patternPosition(0);
    search.beginRoot(root);
    std::int32_t* rootScores = search.rootScores();
    MoveList& list = movesOf(root);
    const MoveEntry first = list.entries[0];
    const MoveEntry second = list.entries[1];
    for (int count : {0, 1}) {
        list.entryCount = count;
        rootScores[0] = 1;
        rootScores[1] = 9;  // beyond the list: never looked at
        search.sortRootMoves();
        EXPECT_EQ(rootScores[0], 1);
        EXPECT_EQ(rootScores[1], 9);
        EXPECT_EQ(list.entries[0].ordinal, first.ordinal);
        EXPECT_EQ(list.entries[1].ordinal, second.ordinal);
    }
}

}  // namespace
