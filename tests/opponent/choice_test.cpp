// The computer's move choice: weights, rolls, levels, the trace, and what it leaves in
// the game's list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "otak.h"
#include "tests/support/boards.h"
#include "opponent/weights.h"

namespace {

using namespace otak;

class RecordingTrace : public TraceSink {
public:
    void setText(const char* text) override {
        last = text;
        ++calls;
    }
    std::string last;
    int calls = 0;
};

// Replaceable sources: a clock that stands still (or fails), and rolls from a script (the
// search's own generator draws from it).
std::int32_t clockValue = 0;
std::int32_t standingClock() { return clockValue; }
int clockReadings = 0;
std::int32_t clockStoppingAfterFirstReading() { return clockReadings++ == 0 ? 0 : 1000000; }
std::int32_t failingClock() { return -1; }

std::vector<std::int32_t> scriptedRolls;
int rollsDrawn = 0;
std::int32_t scriptedRandom() {
    const std::int32_t r = scriptedRolls.empty() ? 0 : scriptedRolls[rollsDrawn % scriptedRolls.size()];
    ++rollsDrawn;
    return r;
}
std::int64_t fixedCalendar() { return 1234; }

BoardState patternPosition(int pattern) {
    BoardState p;
    loadPattern(p, patternTable[pattern]);
    return p;
}

ChoiceRequest atLevel(int level) {
    ChoiceRequest request;
    request.level = level;
    return request;
}

class ChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        search.random().setSource(scriptedRandom);
        setCalendarSource(fixedCalendar);
        scriptedRolls.clear();
        rollsDrawn = 0;
    }
    void TearDown() override {
        setCalendarSource(nullptr);
        setClockSource(nullptr);
    }
    Search search;
    RecordingTrace trace;
};

TEST(Weights, SignedSquaresLiftedSoTheLightestWeighsOne) {
    std::int32_t scores[] = {12, -4};
    const Weights w = signedSquareWeights(scores, 2);
    EXPECT_EQ(scores[0], 144);
    EXPECT_EQ(scores[1], -16);
    EXPECT_EQ(w.total, 162);
    // Weights 161 and 1: the worse move only on the very last roll.
    EXPECT_EQ(pickByRoll(scores, 2, w, 0), 0);
    EXPECT_EQ(pickByRoll(scores, 2, w, 160), 0);
    EXPECT_EQ(pickByRoll(scores, 2, w, 161), 1);
}

TEST(Weights, RunningMinimumStartsAtOneThousand) {
    std::int32_t scores[] = {40, 32};  // squares 1600 and 1024, both above 1000
    const Weights w = signedSquareWeights(scores, 2);
    EXPECT_EQ(w.floor, 1000);
    EXPECT_EQ(w.total, 601 + 25);
    EXPECT_EQ(pickByRoll(scores, 2, w, 600), 0);
    EXPECT_EQ(pickByRoll(scores, 2, w, 601), 1);
    EXPECT_EQ(pickByRoll(scores, 2, w, 625), 1);
}

TEST(Weights, AllZeroScoresDrawUniformly) {
    std::int32_t scores[] = {0, 0, 0, 0};
    const Weights w = signedSquareWeights(scores, 4);
    EXPECT_EQ(w.total, 4);
    for (int roll = 0; roll < 4; ++roll) EXPECT_EQ(pickByRoll(scores, 4, w, roll), roll);
}

TEST_F(ChoiceTest, OneEntryListIsChosenWithoutSearching) {
    // The two-point piece bars the way along row 1: side 0's only capture is the piece
    // on row 2, from a landing on row 2.
    BoardState p = testboard::kasMoveBoard(0, 0, 0, cellAt(1, 1), cellAt(11, 11), {{1, 2, TwoPoint}, {2, 3, OnePoint}});
    ASSERT_EQ(movesOf(p).entryCount, 1);
    const int ordinal = movesOf(p).entries[0].ordinal;
    scriptedRolls = {5};
    EXPECT_EQ(chooseComputerMove(search, p, atLevel(3), trace), 0);
    EXPECT_EQ(search.iterations(), 0);
    EXPECT_EQ(trace.calls, 1);
    EXPECT_EQ(trace.last, "Total points: 1\nRoll: 0\n0\n");
    EXPECT_EQ(movesOf(p).entryCount, 1);
    EXPECT_EQ(movesOf(p).entries[0].ordinal, ordinal);
}

TEST_F(ChoiceTest, TraceTextIsExact) {
    // Every line of twoMoveEnding is lost by forfeit (-69) from depth 3 on; the third
    // iteration finds no line reaching ply 3 and the deepening stops there.
    BoardState p = testboard::twoMoveEnding(11, 6, true);
    const BoardState before = p;
    search.setWalk(SearchWalk::FullWidth);
    clockValue = 0;
    setClockSource(standingClock);
    scriptedRolls = {3, 2, 6, 9, 11, 13, 15};  // mod 4: 3 2 2 1 3 1 3, the smallest 1
    EXPECT_EQ(chooseComputerMove(search, p, atLevel(2), trace), 0);
    EXPECT_EQ(search.iterations(), 3);
    EXPECT_EQ(trace.calls, 4);  // one per iteration and the choice
    EXPECT_EQ(trace.last,
              "(1,3) : -69\n"
              "(1,9) : -69\n"
              "(2,1) : -69\n"
              "(10,1) : -69\n"
              "12 nodes \n"
              "2 plies \n"
              "Total points: 4\n"
              "Roll: 1\n"
              "1\n");
    ASSERT_EQ(movesOf(p).entryCount, 1);
    EXPECT_EQ(movesOf(p).entries[0].key, cellAt(9, 1));
    EXPECT_EQ(movesOf(p).entries[0].ordinal, 1);
    EXPECT_EQ(std::string(search.trace().text()), trace.last) << "the search keeps the trace it showed";
    // The search made its moves on copies of its own: the position is as it was, the move
    // to play waiting in its list.
    EXPECT_EQ(p.fields, before.fields);
    EXPECT_EQ(p.rules, before.rules);
}

TEST_F(ChoiceTest, TraceListsTheRootMovesInTheirSortedOrder) {
    // Side 0 can take a one-point piece (landing on row 3 or column 2) or a two-point
    // piece (row 5 or column 3); side 1 then takes the other and side 0 is stuck with
    // nothing left: +51 or -51. In generation order the moves score 1 2 1 2 at depth 1,
    // and the unstable sort leaves the two one-point captures the other way round.
    BoardState p = testboard::kasMoveBoard(0, 0, 0, cellAt(1, 1), cellAt(11, 11), {{3, 2, OnePoint}, {5, 3, TwoPoint}});
    ASSERT_EQ(movesOf(p).entryCount, 4);
    search.setWalk(SearchWalk::FullWidth);
    clockValue = 0;
    setClockSource(standingClock);
    scriptedRolls = {0};
    EXPECT_EQ(chooseComputerMove(search, p, atLevel(0), trace), 0);
    EXPECT_EQ(trace.last,
              "(1,5) : 51\n"
              "(3,1) : 51\n"
              "(2,1) : -51\n"
              "(1,3) : -51\n"
              "12 nodes \n"
              "2 plies \n"
              "Total points: 10408\n"
              "Roll: 0\n"
              "0\n");
    EXPECT_EQ(movesOf(p).entries[0].key, cellAt(5, 1));
    EXPECT_EQ(movesOf(p).entries[0].ordinal, 1);
}

TEST_F(ChoiceTest, EmptyKasSelectionListChoosesNothing) {
    for (const auto& [st, side] : {std::pair{KasSelectFirst, 0}, std::pair{KasSelectSecond, 1}}) {
        // No piece beside the kas column: no kas selection at all.
        BoardState p = testboard::kasMoveBoard(side, 5, 5, cellAt(1, 1), cellAt(11, 11), {});
        p[stage] = st;
        p[kasColumn + side] = 3;
        const BoardState before = p;
        trace.calls = 0;
        EXPECT_EQ(chooseComputerMove(search, p, ChoiceRequest{}, trace), -1);
        EXPECT_EQ(movesOf(p).entryCount, 0);
        EXPECT_EQ(trace.calls, 0);
        EXPECT_EQ(p.fields, before.fields);
        EXPECT_EQ(rollsDrawn, 0);
    }
}

struct RollCase {
    int level;
    int stageMoves;  // moves from the start: 0, 1, 2 and 3 give stages 0, 1, 2 and 3 (a choice); 6 the kas moves
    int expectedRolls;
};

class RollsDrawn : public ChoiceTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollsDrawn, ExtraRollsOnlyAtTheKasMovingStage) {
    const RollCase c = GetParam();
    BoardState p = patternPosition(0);
    // Indices into the list of each stage, each within it: the sixth move is the last of four.
    const int path[] = {2, 9, 2, 1, 0, 3, 1};
    for (int k = 0; k < c.stageMoves; ++k) applyMove(p, path[k]);
    ASSERT_GT(movesOf(p).entryCount, 1);
    clockReadings = 0;
    setClockSource(clockStoppingAfterFirstReading);  // no time to search at all
    scriptedRolls = {7, 3, 5, 8, 1, 9, 4, 6, 2, 10};
    EXPECT_EQ(chooseComputerMove(search, p, atLevel(c.level), trace), 0);
    EXPECT_EQ(search.iterations(), 0);
    EXPECT_EQ(rollsDrawn, c.expectedRolls);
}

INSTANTIATE_TEST_SUITE_P(LevelsAndStages, RollsDrawn,
                         ::testing::Values(RollCase{0, 0, 1}, RollCase{3, 0, 1}, RollCase{1, 1, 1}, RollCase{2, 2, 1},
                                           RollCase{3, 3, 1}, RollCase{0, 6, 2}, RollCase{1, 6, 5}, RollCase{2, 6, 7},
                                           RollCase{3, 6, 9}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "After" +
                                    std::to_string(info.param.stageMoves) + "Moves";
                         });

TEST_F(ChoiceTest, SmallestOfTheRollsIsKept) {
    BoardState p = testboard::twoMoveEnding(11, 6, true);  // four moves, weight 1 each
    clockReadings = 0;
    setClockSource(clockStoppingAfterFirstReading);
    scriptedRolls = {3, 7, 11, 6, 2, 10, 15, 5, 19, 0};  // mod 4: 3 3 3 2 2 2 3 1 3, and a 0 never drawn
    chooseComputerMove(search, p, atLevel(3), trace);
    EXPECT_EQ(trace.last, "Total points: 4\nRoll: 1\n1\n");
    EXPECT_EQ(rollsDrawn, 9);
    EXPECT_EQ(movesOf(p).entries[0].ordinal, 1);
}

class LowLevels : public ChoiceTest, public ::testing::WithParamInterface<int> {};

TEST_P(LowLevels, NeverSearchDeeperThanFourPlies) {
    BoardState p = patternPosition(5);
    clockValue = 0;
    setClockSource(standingClock);  // all the time in the world
    chooseComputerMove(search, p, atLevel(GetParam()), trace);
    EXPECT_EQ(search.iterations(), 4);
    EXPECT_NE(trace.last.find("\n4 plies \n"), std::string::npos) << trace.last;
}

INSTANTIATE_TEST_SUITE_P(Levels, LowLevels, ::testing::Values(0, 1), [](const ::testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
});

TEST_F(ChoiceTest, BudgetEndsTheDeepeningAtTheHigherLevels) {
    // The clock passes the deadline after a few readings: the deepening stops early and
    // the choice is still made.
    BoardState p = patternPosition(5);
    clockReadings = 0;
    setClockSource(clockStoppingAfterFirstReading);
    EXPECT_EQ(chooseComputerMove(search, p, atLevel(2), trace), 0);
    EXPECT_EQ(search.iterations(), 0);
    EXPECT_EQ(movesOf(p).entryCount, 1);
}

TEST(ScaledBudget, ScalesAndRoundsToWholeMilliseconds) {
    EXPECT_EQ(scaledBudget(1000, 1.0), 1000);
    EXPECT_EQ(scaledBudget(1000, 0.02), 20);
    EXPECT_EQ(scaledBudget(4000, 0.02), 80);
    EXPECT_EQ(scaledBudget(1000, 0.0004), 0);
    EXPECT_EQ(scaledBudget(1000, 0.0006), 1);
    EXPECT_EQ(scaledBudget(1000, 50.0), 50000);
}

// The first reading starts the choice at 0; every later one finds 5 ms gone.
int laterReadings = 0;
std::int32_t fiveMillisecondsLater() { return laterReadings++ == 0 ? 0 : 5; }

TEST_F(ChoiceTest, TheRequestsBudgetScaleSetsTheDeadline) {
    // Level 2 has 1000 ms: 5 ms is nothing, and the deepening runs until no line goes
    // deeper (three iterations on twoMoveEnding). Scaled to 4 ms, the deadline has passed
    // before the first iteration.
    for (const auto& [scale, iterations] : {std::pair{1.0, 3}, std::pair{0.01, 3}, std::pair{0.004, 0}}) {
        BoardState p = testboard::twoMoveEnding(11, 6, true);
        ChoiceRequest request = atLevel(2);
        request.budgetScale = scale;
        laterReadings = 0;
        setClockSource(fiveMillisecondsLater);
        EXPECT_EQ(chooseComputerMove(search, p, request, trace), 0) << "scale " << scale;
        EXPECT_EQ(search.iterations(), iterations) << "scale " << scale;
    }
}

TEST_F(ChoiceTest, ClockFailureIsFatal) {
    BoardState p = patternPosition(0);
    setClockSource(failingClock);
    EXPECT_EXIT(chooseComputerMove(search, p, ChoiceRequest{}, trace), ::testing::ExitedWithCode(3),
                "I am dead! Have I been running too long\\?");
}

}  // namespace
