// Executing moves: the stage machine with its capture-choice stages, the searching mode,
// the end of a game and its scoring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/boards.h"

namespace {

using namespace otak;
using testboard::fromRows;
using testboard::listText;
using Texts = std::vector<std::string>;

class ExecuteTest : public ::testing::Test {
protected:
    void SetUp() override { testboard::resetGlobals(); }

    static std::vector<int> ordinals(const BoardState& p) {
        std::vector<int> out;
        for (int j = 0; j < movesOf(p).entryCount; ++j) out.push_back(movesOf(p).entries[j].ordinal);
        return out;
    }
    static std::vector<int> logged() { return {moveLog.ordinals, moveLog.ordinals + moveLog.moveCount}; }
};

TEST_F(ExecuteTest, BothOpeningsTakeAColumnEachAndHandBackToTheFirstPlayer) {
    BoardState& p = loadPattern(patternTable[0]);
    // Pattern 1, column 3: rows 7..11 read H P H H H (6 points); rows 1..5 of column 5 read
    // H P H H P (7 points).
    applyMove(p, 2);
    EXPECT_EQ(p[kasColumn + 1], 3);
    EXPECT_EQ(p[captured + 1], 6);
    applyMove(p, 4);  // column 5: index 4, since only column 9 is excluded
    EXPECT_EQ(p[kasColumn + 0], 5);
    EXPECT_EQ(p[captured + 0], 7);
    EXPECT_EQ(p[pointsLeft], 180 - 13);
    EXPECT_EQ(p[stage], KasSelectFirst);
    EXPECT_EQ(p[sideToMove], 1);
    for (int row = 1; row <= 11; ++row) {
        if (row == 6) continue;
        EXPECT_EQ(p[cells + cellAt(row, row < 6 ? 5 : 3)], Empty);
    }
    EXPECT_EQ(logged(), (std::vector<int>{2, 4}));
    EXPECT_EQ(moveLog.startSide, 1);
}

// Side 1 emptied column 4, side 0 column 8; both kas selections offer alternatives. Nothing
// stands in either column, the middle row included, so that a kas captures along its row.
BoardState& kasSelectionBoard() {
    gamePosition = fromRows({"...........", "...........", "...........", ".....HH.PH.", "...........", ".....-.....",
                             "...........", ".HP.HH.....", "...........", "...........", "..........."},
                            1, KasSelectFirst, kGameMoveList);
    gamePosition[kasColumn + 1] = 4;
    gamePosition[kasColumn + 0] = 8;
    generateMoves(gamePosition);
    return gamePosition;
}

TEST_F(ExecuteTest, KasSelectionsWaitInTheChoiceStagesKeepingOrdinals) {
    BoardState& p = kasSelectionBoard();
    ASSERT_EQ(listText(p), (Texts{"131:8,2 8,5 8,6", "133:8,3", "133:8,6"}));

    applyMove(p, 1);  // the piece at (8,5) becomes the kas; two captures allowed
    EXPECT_EQ(p[stage], KasSelectChoiceFirst);
    EXPECT_EQ(p[sideToMove], 1);
    EXPECT_EQ(listText(p), (Texts{"133:8,3", "133:8,6"}));
    EXPECT_EQ(ordinals(p), (std::vector<int>{1, 2}));
    EXPECT_EQ(p[kasCell + 1], cellAt(8, 4));
    EXPECT_EQ(p[cells + cellAt(8, 4)], KasSide1);
    EXPECT_EQ(p[cells + cellAt(8, 5)], Empty);
    EXPECT_EQ(p[pointsLeft], 10 - 1);
    EXPECT_EQ(p[captured + 1], 0);
    EXPECT_EQ(moveLog.moveCount, 0);

    applyMove(p, 1);  // choose (8,6)
    EXPECT_EQ(p[stage], KasSelectSecond);
    EXPECT_EQ(p[sideToMove], 0);
    EXPECT_EQ(p[captured + 1], 1);
    EXPECT_EQ(logged(), (std::vector<int>{2}));
    ASSERT_EQ(listText(p), (Texts{"71:4,6", "71:4,9", "73:4,6 4,7 4,10"}));

    applyMove(p, 0);
    EXPECT_EQ(p[stage], KasSelectChoiceSecond);
    EXPECT_EQ(p[sideToMove], 0);
    EXPECT_EQ(ordinals(p), (std::vector<int>{0, 1}));
    EXPECT_EQ(p[cells + cellAt(4, 8)], KasSide0);

    applyMove(p, 1);  // the two-point piece at (4,9)
    EXPECT_EQ(p[stage], KasMove);
    EXPECT_EQ(p[sideToMove], 1);
    EXPECT_EQ(p[captured + 0], 2);
    EXPECT_EQ(p[pointsLeft], 10 - 1 - 1 - 1 - 2);
    EXPECT_EQ(logged(), (std::vector<int>{2, 1}));
    // Up its empty column to (4,4), side 1's kas takes (4,6), alone before side 0's kas.
    EXPECT_EQ(listText(p), (Texts{"68:4,6", "138:4,10"}));
}

// Side 1's kas at (11,4): landing on (10,4) allows two captures of different kinds.
BoardState& kasMoveBoard() {
    gamePosition = fromRows({"...........", "........K..", "...........", "...........", "...........", ".....-.....",
                             "...........", "...H.......", "...........", ".PH.PH.....", "...k......."},
                            1, KasMove, kGameMoveList);
    generateMoves(gamePosition);
    return gamePosition;
}

TEST_F(ExecuteTest, KasMoveWithAlternativesWaitsForTheChoice) {
    BoardState& p = kasMoveBoard();
    ASSERT_EQ(listText(p), (Texts{"164:10,3", "164:10,5", "181:10,5", "182:10,6", "179:10,3", "178:10,2"}));
    EXPECT_EQ(countAlternatives(p, 0), 2);
    EXPECT_EQ(countAlternatives(p, 1), 2);
    EXPECT_EQ(countAlternatives(p, 2), 1);

    applyMove(p, 0);
    EXPECT_EQ(p[stage], KasMoveChoice);
    EXPECT_EQ(p[sideToMove], 1);
    EXPECT_EQ(p[kasCell + 1], 164);
    EXPECT_EQ(p[cells + 164], KasSide1);
    EXPECT_EQ(p[cells + cellAt(11, 4)], Empty);
    EXPECT_EQ(ordinals(p), (std::vector<int>{0, 1}));
    EXPECT_EQ(p[captured + 1], 0);
    EXPECT_EQ(moveLog.moveCount, 0);

    applyMove(p, 1);
    EXPECT_EQ(p[stage], KasMove);
    EXPECT_EQ(p[sideToMove], 0);
    EXPECT_EQ(p[captured + 1], 2);
    EXPECT_EQ(p[cells + cellAt(10, 5)], Empty);
    EXPECT_EQ(logged(), (std::vector<int>{1}));
}

TEST_F(ExecuteTest, SearchingExecutesTheEntryWholeAndTouchesNothingElse) {
    BoardState& p = kasMoveBoard();
    const Texts before = listText(p);
    gameSettings.searching = 1;
    applyMove(p, 0);
    EXPECT_EQ(p[stage], KasMove);
    EXPECT_EQ(p[sideToMove], 0);
    EXPECT_EQ(p[captured + 1], 1);  // entry 0 itself: the one-point piece at (10,3)
    EXPECT_EQ(p[cells + cellAt(10, 3)], Empty);
    EXPECT_EQ(moveLog.moveCount, 0);
    EXPECT_EQ(listText(p), before) << "the search lists moves itself";

    // Also no capture-choice stage and no listing for a kas selection.
    BoardState& q = kasSelectionBoard();
    const Texts selections = listText(q);
    applyMove(q, 1);
    EXPECT_EQ(q[stage], KasSelectSecond);
    EXPECT_EQ(q[captured + 1], 2);
    EXPECT_EQ(listText(q), selections);
}

TEST_F(ExecuteTest, GameEndsWhenTheNextSideCannotCapture) {
    // Side 0's kas is walled in; side 1's move along row 11 to (11,10) captures (10,10).
    gamePosition = fromRows({".H.........", "HKH........", ".H.........", "...........", "...........", ".....-.....",
                             "...........", "...........", "...........", ".........H.", "..........k"},
                            1, KasMove, kGameMoveList);
    generateMoves(gamePosition);
    const MoveList& list = movesOf(gamePosition);
    int index = -1;
    for (int j = 0; j < list.entryCount; ++j) {
        if (list.entries[j].key == cellAt(11, 10)) index = j;
    }
    ASSERT_NE(index, -1);
    applyMove(gamePosition, index);
    EXPECT_EQ(gamePosition[stage], GameOver);
    EXPECT_EQ(gamePosition[sideToMove], 0);
    EXPECT_EQ(movesOf(gamePosition).entryCount, 0);

    // Nothing happens to an ended game.
    const BoardState ended = gamePosition;
    applyMove(gamePosition, 0);
    EXPECT_EQ(gamePosition, ended);
}

TEST_F(ExecuteTest, EmptyKasSelectionEndsTheGame) {
    // Side 0 makes the second opening capture; side 1 then has no kas selection that
    // captures anything, so the game ends with side 1 to move instead of standing still.
    gamePosition = fromRows({".........H.", ".........H.", ".........H.", ".........H.", ".........H.", ".....-.....",
                             ".H.........", ".H.........", ".H.........", ".H.........", ".H........."},
                            0, OpeningSecond, kGameMoveList);
    gamePosition[kasColumn + 1] = 1;
    movesOf(gamePosition).entryCount = 0;
    addEntry(gamePosition, 10, 5, cellAt(1, 10), kRowWidth);
    applyMove(gamePosition, 0);
    EXPECT_EQ(gamePosition[stage], GameOver);
    EXPECT_EQ(gamePosition[sideToMove], 1);
    EXPECT_EQ(gamePosition[captured + 0], 5);
    EXPECT_EQ(scoreGame(gamePosition), 0);  // side 1 forfeits nothing and has nothing
}

TEST_F(ExecuteTest, ScoringAppliesTheForfeitOnlyWhilePointsRemain) {
    struct Case {
        int pointsLeft;
        int side;
        int captured0, captured1;
        int final0, final1;
        int winner;
    };
    const Case cases[] = {
        {20, 1, 40, 60, 100, 0, 0},                              // side 1 cannot move: its 60 go to side 0
        {0, 1, 40, 60, 40, 60, 1},                               // board cleared: totals stand
        {20, 0, 40, 60, 0, 100, 1}, {0, 0, 60, 60, 60, 60, -1},  // a draw
        {4, 0, 0, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointsLeft);
        BoardState p{};
        p[stage] = GameOver;
        p[pointsLeft] = c.pointsLeft;
        p[sideToMove] = c.side;
        p[captured + 0] = c.captured0;
        p[captured + 1] = c.captured1;
        EXPECT_EQ(scoreGame(p), c.winner);
        EXPECT_EQ(p[captured + 0], c.final0);
        EXPECT_EQ(p[captured + 1], c.final1);
        EXPECT_EQ(p[stage], Scored);
        EXPECT_EQ(scoreGame(p), -2) << "a scored game is never scored twice";
        EXPECT_EQ(p[captured + 0], c.final0);
    }
}

TEST_F(ExecuteTest, RemovingSomethingThatIsNoPieceStopsTheProgram) {
    BoardState& p = kasMoveBoard();
    EXPECT_EXIT(removePiece(p, cellAt(1, 1)), ::testing::ExitedWithCode(3),
                "I am dead! Removing non-removable token\\?");
    EXPECT_EXIT(removePiece(p, kCentreCell), ::testing::ExitedWithCode(3), "non-removable");
}

TEST_F(ExecuteTest, CountAlternativesAnswersOneWhileReplaying) {
    BoardState& p = kasMoveBoard();
    moveLog.replaying = true;
    EXPECT_EQ(countAlternatives(p, 0), 1);
    applyMove(p, 1);  // replayed whole: the two-point capture, no choice stage
    moveLog.replaying = false;
    EXPECT_EQ(p[stage], KasMove);
    EXPECT_EQ(p[captured + 1], 2);
}

}  // namespace
