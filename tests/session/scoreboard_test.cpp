// The running score: settling a game once from the scoring rule's own winner, the forfeit,
// ties, the result kept for the window to tell, undo's restore and count, and new games
// with and without a reset.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "session/scoreboard.h"
#include "tests/support/boards.h"

namespace {

using namespace otak;

// An ended game: the given captures, `left` points still on the board, `loser` to move.
BoardState endedGame(int captured0, int captured1, int left, int loser) {
    // The two lists are named because a braced list cannot stand as an operand of `?:`. They allow
    // only two boards: an empty one, or one with two one-point pieces in row 6, at columns 1 and
    // 11.
    std::initializer_list<testboard::Piece> none{};
    std::initializer_list<testboard::Piece> two{{6, 1, OnePoint}, {6, 11, OnePoint}};
    BoardState p =
        testboard::kasMoveBoard(loser, captured0, captured1, cellAt(1, 1), cellAt(11, 11), left == 0 ? none : two);
    // Any `left` but 0 or 2 is caught here: 1 would pick the two pieces and count 2.
    EXPECT_EQ(p[pointsLeft], left);
    // The board is built as a position in play, and `settle` takes a game only at this stage, so
    // the stage is set by hand.
    p[stage] = GameOver;
    return p;
}

TEST(Scoreboard, SettlesAGameOnceFromItsWinner) {
    session::Scoreboard s;
    s.beginGame(true);
    BoardState p = endedGame(30, 20, 0, 1);
    // Settling moves the stage from GameOver to Scored, which is what turns the second call below
    // away. Side 0 is the computer, side 1 the human.
    EXPECT_TRUE(s.settle(p));
    EXPECT_EQ(p[stage], Scored);
    EXPECT_EQ(s.computerWins, 1);
    EXPECT_EQ(s.humanWins, 0);
    EXPECT_EQ(s.computerTotal, 30);
    EXPECT_EQ(s.humanTotal, 20);
    EXPECT_FALSE(s.settle(p)) << "a settled game is never settled again";
    EXPECT_EQ(s.computerTotal, 30);
    EXPECT_EQ(s.computerWins, 1);
}

TEST(Scoreboard, ATieAddsBothTotalsAndNoWin) {
    session::Scoreboard s;
    BoardState p = endedGame(60, 60, 0, 0);
    EXPECT_TRUE(s.settle(p));
    EXPECT_EQ(s.computerTotal, 60);
    EXPECT_EQ(s.humanTotal, 60);
    EXPECT_EQ(s.computerWins + s.humanWins, 0);
}

TEST(Scoreboard, TheSideLeftWithoutACaptureForfeitsWhilePointsRemain) {
    session::Scoreboard s;
    // The human is ahead but cannot move with two points on the board: all to the computer.
    BoardState p = endedGame(10, 40, 2, 1);
    EXPECT_TRUE(s.settle(p));
    // 10 + 40 = 50: the loser's captures change hands, while the two points still on the board go
    // to neither side.
    EXPECT_EQ(p[captured + 0], 50);
    EXPECT_EQ(p[captured + 1], 0);
    EXPECT_EQ(s.computerTotal, 50);
    EXPECT_EQ(s.humanTotal, 0);
    EXPECT_EQ(s.computerWins, 1);
    EXPECT_EQ(s.humanWins, 0);
}

// How the settled game came out, as the window tells it: the points as scored, the winner,
// and the forfeit with the points given and those left on the board.
struct ResultCase {
    const char* name;
    int captured0, captured1, left, loser;
    // `winner` is -1 for a draw and `forfeitSide` is -1 without a forfeit. `forfeited` counts the
    // captures handed over, not the points left on the board.
    int points0, points1, winner, forfeitSide, forfeited;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `ResultCase`; a failing case is then shown by its name.
void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.name; }

class SettledResult : public ::testing::TestWithParam<ResultCase> {};

TEST_P(SettledResult, IsKeptAsTheScoringRuleGaveIt) {
    const ResultCase c = GetParam();
    session::Scoreboard s;
    BoardState p = endedGame(c.captured0, c.captured1, c.left, c.loser);
    // Taken before `settle`, which rewrites the captures of a forfeited game: in
    // HumanForfeitsALead the human's 40 must still be on the position after this call.
    const session::GameResult told = session::resultOf(p);
    EXPECT_EQ(p[stage], GameOver) << "telling the result changes nothing";
    EXPECT_EQ(p[captured + c.loser], c.loser == 0 ? c.captured0 : c.captured1);
    ASSERT_TRUE(s.settle(p));
    // The result told beforehand and the one `settle` kept must both match the case.
    for (const session::GameResult& r : {told, s.lastResult}) {
        EXPECT_EQ(r.points[0], c.points0);
        EXPECT_EQ(r.points[1], c.points1);
        EXPECT_EQ(r.points[0], p[captured + 0]) << "the figures the score panel shows";
        EXPECT_EQ(r.points[1], p[captured + 1]);
        EXPECT_EQ(r.winner, c.winner);
        EXPECT_EQ(r.forfeitSide, c.forfeitSide);
        EXPECT_EQ(r.forfeited, c.forfeited);
        EXPECT_EQ(r.pointsLeft, c.left);
    }
    // By now a forfeit's captures are already moved, 50 and 0 instead of 10 and 40, so the kept
    // result has to survive the refused call untouched.
    EXPECT_FALSE(s.settle(p));
    EXPECT_EQ(s.lastResult.points[0], c.points0) << "a second refresh keeps the result";
    EXPECT_EQ(s.lastResult.forfeitSide, c.forfeitSide);
}

// Each row gives captures, points left and the side to move, then the expected points, winner,
// forfeiting side and points forfeited. ComputerForfeits: 35 and 5 with 2 left and side 0 to move
// become 0 and 40, with 35 forfeited. The names end up in test names, so they must be unique and
// without spaces.
INSTANTIATE_TEST_SUITE_P(Scoreboard, SettledResult,
                         ::testing::Values(ResultCase{"ComputerWins", 30, 20, 0, 1, 30, 20, 0, -1, 0},
                                           ResultCase{"HumanWins", 20, 30, 0, 0, 20, 30, 1, -1, 0},
                                           ResultCase{"Draw", 60, 60, 0, 0, 60, 60, -1, -1, 0},
                                           ResultCase{"HumanForfeitsALead", 10, 40, 2, 1, 50, 0, 0, 1, 40},
                                           ResultCase{"ComputerForfeits", 35, 5, 2, 0, 0, 40, 1, 0, 35}),
                         [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

TEST(GameResult, APositionStillInPlayHasNone) {
    BoardState p = testboard::twoMoveEnding(5, 3, false);
    const session::GameResult r = session::resultOf(p);
    // A draw has winner -1 too, so the winner alone does not tell a tie from a game still in play.
    EXPECT_EQ(r.winner, -1);
    EXPECT_EQ(r.points[0] + r.points[1], 0);
    EXPECT_EQ(r.forfeitSide, -1);
    EXPECT_EQ(p[stage], KasMove);
}

TEST(Scoreboard, OnlyAGameAtItsEndIsSettled) {
    session::Scoreboard s;
    BoardState p = testboard::twoMoveEnding(5, 3, false);
    EXPECT_FALSE(s.settle(p));
    EXPECT_EQ(p[stage], KasMove);
    EXPECT_EQ(s.computerTotal, 0);
}

TEST(Scoreboard, UndoRestoresTheCountersOfTheGamesStartAndCountsItself) {
    session::Scoreboard s;
    s.computerWins = 2;
    s.humanWins = 1;
    s.computerTotal = 100;
    s.humanTotal = 90;
    // The counters are set before this call because it saves them as the state `undo` goes back
    // to; `false` keeps them running.
    s.beginGame(false);
    EXPECT_EQ(s.savedComputerWins, 2);
    EXPECT_EQ(s.savedHumanTotal, 90);
    EXPECT_EQ(s.sintakCount, 0);
    BoardState ended = endedGame(8, 30, 0, 0);
    // 8 against 30 takes the human from 1 win to 2 and from 90 points to 120; `undo` must bring
    // back 1 and 90.
    EXPECT_TRUE(s.settle(ended));
    EXPECT_EQ(s.humanWins, 2);
    s.undo();
    EXPECT_EQ(s.computerWins, 2);
    EXPECT_EQ(s.humanWins, 1);
    EXPECT_EQ(s.computerTotal, 100);
    EXPECT_EQ(s.humanTotal, 90);
    EXPECT_EQ(s.sintakCount, 1);
    s.undo();
    EXPECT_EQ(s.sintakCount, 2);

    // A reset clears the saved counters as well as the running ones, so no earlier game's score is
    // left to restore, and the undo count starts again from 0.
    s.beginGame(true);
    EXPECT_EQ(s.computerWins + s.humanWins + s.computerTotal + s.humanTotal, 0);
    EXPECT_EQ(s.savedComputerWins + s.savedHumanWins + s.savedComputerTotal + s.savedHumanTotal, 0);
    EXPECT_EQ(s.sintakCount, 0);
}

}  // namespace
