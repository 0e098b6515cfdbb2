// The search walks: scores at the horizon and at game ends, the return value, the clock,
// and the ordering of the root moves. Every case runs on both walks, which must agree.
#include <gtest/gtest.h>

#include <random>

#include "otak.h"
#include "tests/support/boards.h"
#include "tests/support/random_play.h"
#include "tests/support/searching.h"
#include "opponent/transposition.h"

namespace {

using namespace otak;
using testboard::searchWithoutDeadline;

class BothWalks : public ::testing::TestWithParam<SearchWalk> {
protected:
    void SetUp() override { searchWalk = GetParam(); }
    void TearDown() override {
        searchWalk = SearchWalk::Pruned;
        setClockSource(nullptr);
        setSearchRoot(gamePosition);
        gameSettings = GameSettings{};
    }
};

INSTANTIATE_TEST_SUITE_P(Walks, BothWalks, ::testing::Values(SearchWalk::FullWidth, SearchWalk::Pruned),
                         [](const auto& info) { return info.param == SearchWalk::FullWidth ? "FullWidth" : "Pruned"; });

TEST_P(BothWalks, EmptyRootListReturnsAtOnceAndScoresNothing) {
    BoardState& root = testboard::twoMoveEnding(0, 0, false);
    movesOf(root).entryCount = 0;
    SearchScope scope(root);
    rootScores[0] = 777;
    EXPECT_EQ(searchWithoutDeadline(5), 0);
    EXPECT_EQ(nodeCount, 0);
    EXPECT_EQ(rootScores[0], 777);
}

TEST_P(BothWalks, DepthOneScoresAreTheDifferenceAfterTheMoveAlone) {
    std::mt19937 random(11);
    for (int moves : {0, 1, 2, 3, 4, 8, 20, 40}) {
        BoardState& root = testboard::randomPosition(random, moves);
        if (root[stage] == GameOver) continue;
        SearchScope scope(root);
        ASSERT_EQ(searchWithoutDeadline(1), 1) << "after " << moves << " moves";
        const MoveList& list = movesOf(root);
        const int s = root[sideToMove];
        EXPECT_EQ(nodeCount, list.entryCount);
        for (int j = 0; j < list.entryCount; ++j) {
            int gain = 0;
            for (int k = 0; k < list.entries[j].cellCount; ++k)
                gain += pieceValue(root[cells + list.entries[j].cells[k]]);
            EXPECT_EQ(rootScores[j], root[captured + s] - root[captured + 1 - s] + gain)
                << "after " << moves << " moves, root move " << j;
        }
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

class GameEnds : public ::testing::TestWithParam<std::tuple<SearchWalk, EndingCase>> {
protected:
    void TearDown() override { searchWalk = SearchWalk::Pruned; }
};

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
    searchWalk = walk;
    BoardState& root = testboard::twoMoveEnding(c.captured0, c.captured1, c.leftover);
    ASSERT_EQ(movesOf(root).entryCount, 4);
    SearchScope scope(root);
    EXPECT_EQ(searchWithoutDeadline(c.depth), c.reached);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(rootScores[j], c.expected) << "root move " << j;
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
    searchWalk = SearchWalk::FullWidth;
    BoardState& root = testboard::twoMoveEnding(11, 6, true);
    SearchScope scope(root);
    // Four root moves, two replies to each, and the replies end the game.
    EXPECT_EQ(searchWithoutDeadline(1), 1);
    EXPECT_EQ(nodeCount, 4);
    EXPECT_EQ(searchWithoutDeadline(3), 2);
    EXPECT_EQ(nodeCount, 12);
    searchWalk = SearchWalk::Pruned;
}

// A clock that advances by one millisecond at every reading.
std::int32_t ticks = 0;
std::int32_t tickingClock() { return ticks++; }

TEST_P(BothWalks, DeadlineMovesOnByTheTimeTheReadingTook) {
    BoardState& root = loadPattern(patternTable[0]);
    SearchScope scope(root);
    ticks = 0;
    setClockSource(tickingClock);
    std::int32_t deadline = 10;
    // Check k (at node 1000k) reads 2(k-1) and moves the deadline by 1: the deadline is
    // 10 + (k-1) there, so check 11 is the first to find it passed. Without the moving,
    // check 6 would be.
    searchToDepth(GetParam() == SearchWalk::FullWidth ? 5 : 12, deadline);
    EXPECT_TRUE(lastSearchTimedOut());
    EXPECT_EQ(nodeCount, 11000);
    EXPECT_EQ(deadline, 20);
}

TEST_P(BothWalks, DeadlineAtTheEndOfTheClocksRangeNeverPasses) {
    // "No deadline" must survive being moved on by slow clock readings.
    BoardState& root = loadPattern(patternTable[0]);
    SearchScope scope(root);
    ticks = 0;
    setClockSource(tickingClock);
    std::int32_t deadline = INT32_MAX;
    searchToDepth(GetParam() == SearchWalk::FullWidth ? 5 : 12, deadline);
    EXPECT_FALSE(lastSearchTimedOut());
    EXPECT_GT(nodeCount, 2000);
    EXPECT_EQ(deadline, INT32_MAX);
}

// Readings below the deadline for the first `budget` readings, far beyond it after.
int readingsLeft = 0;
std::int32_t runningOutClock() { return readingsLeft-- > 0 ? 0 : 1000000; }

TEST(FullWidthWalk, InterruptedIterationKeepsTheEarlierScoresOfUnfinishedMoves) {
    searchWalk = SearchWalk::FullWidth;
    BoardState& root = loadPattern(patternTable[0]);
    SearchScope scope(root);
    const int c = movesOf(root).entryCount;
    ASSERT_EQ(searchWithoutDeadline(1), 1);
    std::int32_t shallow[kMoveListRoom];
    std::copy(rootScores, rootScores + c, shallow);
    ASSERT_EQ(searchWithoutDeadline(4), 4);
    const int fullNodes = nodeCount;
    std::int32_t deep[kMoveListRoom];
    std::copy(rootScores, rootScores + c, deep);

    // Depth 1 again, then depth 4 stopped at about half its nodes.
    searchWithoutDeadline(1);
    readingsLeft = 2 * (fullNodes / 2 / 1000);
    setClockSource(runningOutClock);
    std::int32_t deadline = 100;
    const int reached = searchToDepth(4, deadline);
    setClockSource(nullptr);

    EXPECT_TRUE(lastSearchTimedOut());
    EXPECT_EQ(reached, 4);
    EXPECT_EQ(nodeCount % 1000, 0);
    EXPECT_LT(nodeCount, fullNodes);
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
    searchWalk = SearchWalk::Pruned;
}

TEST(PrunedWalk, InterruptedIterationKeepsEarlierScoresAndFinishedOnesAreExact) {
    BoardState& root = loadPattern(patternTable[3]);
    SearchScope scope(root);
    const int c = movesOf(root).entryCount;
    searchWalk = SearchWalk::FullWidth;
    searchWithoutDeadline(2);
    std::int32_t shallow[kMoveListRoom];
    std::copy(rootScores, rootScores + c, shallow);
    searchWithoutDeadline(6);
    std::int32_t deep[kMoveListRoom];
    std::copy(rootScores, rootScores + c, deep);

    searchWalk = SearchWalk::Pruned;
    clearTable();
    std::copy(shallow, shallow + c, rootScores);
    readingsLeft = 2;  // one check passes, the second stops the walk at node 2000
    setClockSource(runningOutClock);
    std::int32_t deadline = 100;
    searchToDepth(6, deadline);
    setClockSource(nullptr);

    EXPECT_TRUE(lastSearchTimedOut());
    EXPECT_EQ(nodeCount, 2000);
    int unfinished = 0;
    for (int j = 0; j < c; ++j) {
        EXPECT_TRUE(rootScores[j] == deep[j] || rootScores[j] == shallow[j]) << "root move " << j;
        unfinished += rootScores[j] != deep[j];
    }
    EXPECT_GT(unfinished, 0);
}

TEST(SortRootMoves, IsAnUnstableSelectionSortCarryingWholeEntries) {
    BoardState& root = loadPattern(patternTable[0]);
    setSearchRoot(root);
    MoveList& list = movesOf(root);
    list.entryCount = 3;
    rootScores[0] = 2;
    rootScores[1] = 2;
    rootScores[2] = 3;
    const MoveEntry before[3] = {list.entries[0], list.entries[1], list.entries[2]};
    sortRootMoves();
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
    BoardState& root = loadPattern(patternTable[0]);
    setSearchRoot(root);
    MoveList& list = movesOf(root);
    const MoveEntry first = list.entries[0];
    const MoveEntry second = list.entries[1];
    for (int count : {0, 1}) {
        list.entryCount = count;
        rootScores[0] = 1;
        rootScores[1] = 9;  // beyond the list: never looked at
        sortRootMoves();
        EXPECT_EQ(rootScores[0], 1);
        EXPECT_EQ(rootScores[1], 9);
        EXPECT_EQ(list.entries[0].ordinal, first.ordinal);
        EXPECT_EQ(list.entries[1].ordinal, second.ordinal);
    }
}

}  // namespace
