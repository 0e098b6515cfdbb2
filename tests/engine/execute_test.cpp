// Executing moves: the stage machine with its capture-choice stages, the replay and search
// modes, the end of a game and its scoring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/boards.h"

namespace {

using namespace otak;
using testboard::fromRows;
using testboard::listText;
using Texts = std::vector<std::string>;

std::vector<int> ordinals(const BoardState& p) {
    std::vector<int> out;
    for (int j = 0; j < movesOf(p).entryCount; ++j) out.push_back(movesOf(p).entries[j].ordinal);
    return out;
}

TEST(ExecuteTest, BothOpeningsTakeAColumnEachAndHandBackToTheFirstPlayer) {
    BoardState p;
    loadPattern(p, patternTable[0]);
    // Pattern 1, column 3: rows 7..11 read H P H H H (6 points); rows 1..5 of column 5 read
    // H P H H P (7 points).
    EXPECT_EQ(applyMove(p, 2), 2);
    EXPECT_EQ(p[kasColumn + 1], 3);
    EXPECT_EQ(p[captured + 1], 6);
    EXPECT_EQ(applyMove(p, 4), 4);  // column 5: index 4, since only column 9 is excluded
    EXPECT_EQ(p[kasColumn + 0], 5);
    EXPECT_EQ(p[captured + 0], 7);
    EXPECT_EQ(p[pointsLeft], 180 - 13);
    EXPECT_EQ(p[stage], KasSelectFirst);
    EXPECT_EQ(p[sideToMove], 1);
    for (int row = 1; row <= 11; ++row) {
        if (row == 6) continue;
        EXPECT_EQ(p[cells + cellAt(row, row < 6 ? 5 : 3)], Empty);
    }
}

// Side 1 emptied column 4, side 0 column 8; both kas selections offer alternatives. Nothing
// stands in either column, the middle row included, so that a kas captures along its row.
BoardState kasSelectionBoard() {
    BoardState p = fromRows({"...........", "...........", "...........", ".....HH.PH.", "...........", ".....-.....",
                             "...........", ".HP.HH.....", "...........", "...........", "..........."},
                            1, KasSelectFirst);
    p[kasColumn + 1] = 4;
    p[kasColumn + 0] = 8;
    generateMoves(p);
    return p;
}

TEST(ExecuteTest, KasSelectionsWaitInTheChoiceStagesKeepingOrdinals) {
    BoardState p = kasSelectionBoard();
    ASSERT_EQ(listText(p), (Texts{"131:8,2 8,5 8,6", "133:8,3", "133:8,6"}));

    EXPECT_EQ(applyMove(p, 1), -1);  // the piece at (8,5) becomes the kas; two captures allowed
    EXPECT_EQ(p[stage], KasSelectChoiceFirst);
    EXPECT_EQ(p[sideToMove], 1);
    EXPECT_EQ(listText(p), (Texts{"133:8,3", "133:8,6"}));
    EXPECT_EQ(ordinals(p), (std::vector<int>{1, 2}));
    EXPECT_EQ(p[kasCell + 1], cellAt(8, 4));
    EXPECT_EQ(p[cells + cellAt(8, 4)], KasSide1);
    EXPECT_EQ(p[cells + cellAt(8, 5)], Empty);
    EXPECT_EQ(p[pointsLeft], 10 - 1);
    EXPECT_EQ(p[captured + 1], 0);

    // The completed move answers its ordinal in the full list, which is what a record keeps.
    EXPECT_EQ(applyMove(p, 1), 2);  // choose (8,6)
    EXPECT_EQ(p[stage], KasSelectSecond);
    EXPECT_EQ(p[sideToMove], 0);
    EXPECT_EQ(p[captured + 1], 1);
    ASSERT_EQ(listText(p), (Texts{"71:4,6", "71:4,9", "73:4,6 4,7 4,10"}));

    EXPECT_EQ(applyMove(p, 0), -1);
    EXPECT_EQ(p[stage], KasSelectChoiceSecond);
    EXPECT_EQ(p[sideToMove], 0);
    EXPECT_EQ(ordinals(p), (std::vector<int>{0, 1}));
    EXPECT_EQ(p[cells + cellAt(4, 8)], KasSide0);

    EXPECT_EQ(applyMove(p, 1), 1);  // the two-point piece at (4,9)
    EXPECT_EQ(p[stage], KasMove);
    EXPECT_EQ(p[sideToMove], 1);
    EXPECT_EQ(p[captured + 0], 2);
    EXPECT_EQ(p[pointsLeft], 10 - 1 - 1 - 1 - 2);
    // Up its empty column to (4,4), side 1's kas takes (4,6), alone before side 0's kas.
    EXPECT_EQ(listText(p), (Texts{"68:4,6", "138:4,10"}));
}

// Side 1's kas at (11,4): landing on (10,4) allows two captures of different kinds.
BoardState kasMoveBoard() {
    BoardState p = fromRows({"...........", "........K..", "...........", "...........", "...........", ".....-.....",
                             "...........", "...H.......", "...........", ".PH.PH.....", "...k......."},
                            1, KasMove);
    generateMoves(p);
    return p;
}

TEST(ExecuteTest, KasMoveWithAlternativesWaitsForTheChoice) {
    BoardState p = kasMoveBoard();
    ASSERT_EQ(listText(p), (Texts{"164:10,3", "164:10,5", "181:10,5", "182:10,6", "179:10,3", "178:10,2"}));
    EXPECT_EQ(countAlternatives(p, 0), 2);
    EXPECT_EQ(countAlternatives(p, 1), 2);
    EXPECT_EQ(countAlternatives(p, 2), 1);

    EXPECT_EQ(applyMove(p, 0), -1);
    EXPECT_EQ(p[stage], KasMoveChoice);
    EXPECT_EQ(p[sideToMove], 1);
    EXPECT_EQ(p[kasCell + 1], 164);
    EXPECT_EQ(p[cells + 164], KasSide1);
    EXPECT_EQ(p[cells + cellAt(11, 4)], Empty);
    EXPECT_EQ(ordinals(p), (std::vector<int>{0, 1}));
    EXPECT_EQ(p[captured + 1], 0);

    EXPECT_EQ(applyMove(p, 1), 1);
    EXPECT_EQ(p[stage], KasMove);
    EXPECT_EQ(p[sideToMove], 0);
    EXPECT_EQ(p[captured + 1], 2);
    EXPECT_EQ(p[cells + cellAt(10, 5)], Empty);
}

TEST(ExecuteTest, SearchModeExecutesTheEntryWholeAndListsNothing) {
    // A kas move with an alternative captures entry 0 at once, stays in KasMove, flips the
    // side and answers its ordinal; the list is left as it was, since the search lists the
    // moves itself.
    BoardState p = kasMoveBoard();
    const MoveList before = movesOf(p);
    EXPECT_EQ(applyMove(p, 0, MoveMode::Search), 0);
    EXPECT_EQ(p[stage], KasMove);
    EXPECT_EQ(p[sideToMove], 0);
    EXPECT_EQ(p[captured + 1], 1);  // entry 0 itself: the one-point piece at (10,3)
    EXPECT_EQ(p[cells + cellAt(10, 3)], Empty);
    EXPECT_EQ(p[cells + cellAt(10, 5)], TwoPoint) << "the alternative stays";
    EXPECT_TRUE(sameList(movesOf(p), before));

    // Also no capture-choice stage and no listing for a kas selection.
    BoardState q = kasSelectionBoard();
    const MoveList selections = movesOf(q);
    EXPECT_EQ(applyMove(q, 1, MoveMode::Search), 1);
    EXPECT_EQ(q[stage], KasSelectSecond);
    EXPECT_EQ(q[sideToMove], 0);
    EXPECT_EQ(q[captured + 1], 2);
    EXPECT_TRUE(sameList(movesOf(q), selections));
}

// Replay never enters a choice stage: every entry of a drag stage, the alternatives
// included, is executed whole with the capture it names, as Play gives it once the mover
// has chosen that capture; both answer the entry's ordinal, and the next moves are listed.
// Search makes the same move and lists nothing.
TEST(ExecuteTest, ReplayAndSearchMakeTheMovePlayReachesThroughItsChoice) {
    struct Board {
        const char* name;
        BoardState (*make)();
    };
    for (const Board& board : {Board{"kas selection", kasSelectionBoard}, Board{"kas move", kasMoveBoard}}) {
        const BoardState start = board.make();
        const MoveList& list = movesOf(start);
        for (int j = 0; j < list.entryCount; ++j) {
            SCOPED_TRACE(std::string(board.name) + ", entry " + std::to_string(j));
            int first = j;
            while (first > 0 && list.entries[first - 1].key == list.entries[j].key) --first;
            BoardState played = start;
            int ordinal = applyMove(played, first);
            if (countAlternatives(start, j) > 1) {
                ASSERT_EQ(ordinal, -1);
                ordinal = applyMove(played, j - first);
            }
            EXPECT_EQ(ordinal, j);

            BoardState replayed = start;
            EXPECT_EQ(applyMove(replayed, j, MoveMode::Replay), j);
            EXPECT_EQ(replayed, played);
            BoardState listed = replayed;
            generateMoves(listed);
            EXPECT_TRUE(sameList(movesOf(replayed), movesOf(listed)));

            BoardState searched = start;
            EXPECT_EQ(applyMove(searched, j, MoveMode::Search), j);
            EXPECT_EQ(searched.fields, replayed.fields);
            EXPECT_TRUE(sameList(movesOf(searched), list));
        }
    }
}

TEST(ExecuteTest, GameEndsWhenTheNextSideCannotCapture) {
    // Side 0's kas is walled in; side 1's move along row 11 to (11,10) captures (10,10).
    BoardState p = fromRows({".H.........", "HKH........", ".H.........", "...........", "...........", ".....-.....",
                             "...........", "...........", "...........", ".........H.", "..........k"},
                            1, KasMove);
    generateMoves(p);
    const MoveList& list = movesOf(p);
    int index = -1;
    for (int j = 0; j < list.entryCount; ++j) {
        if (list.entries[j].key == cellAt(11, 10)) index = j;
    }
    ASSERT_NE(index, -1);
    EXPECT_EQ(applyMove(p, index), index);
    EXPECT_EQ(p[stage], GameOver);
    EXPECT_EQ(p[sideToMove], 0);
    EXPECT_EQ(movesOf(p).entryCount, 0);

    // Nothing happens to an ended game, in any mode.
    const BoardState ended = p;
    for (const MoveMode mode : {MoveMode::Play, MoveMode::Replay, MoveMode::Search}) {
        EXPECT_EQ(applyMove(p, 0, mode), -1);
        EXPECT_EQ(p, ended);
    }
}

TEST(ExecuteTest, EmptyKasSelectionEndsTheGame) {
    // Side 0 makes the second opening capture; side 1 then has no kas selection that
    // captures anything, so the game ends with side 1 to move instead of standing still.
    BoardState p = fromRows({".........H.", ".........H.", ".........H.", ".........H.", ".........H.", ".....-.....",
                             ".H.........", ".H.........", ".H.........", ".H.........", ".H........."},
                            0, OpeningSecond);
    p[kasColumn + 1] = 1;
    movesOf(p).entryCount = 0;
    addEntry(p, 10, 5, cellAt(1, 10), kRowWidth);
    applyMove(p, 0);
    EXPECT_EQ(p[stage], GameOver);
    EXPECT_EQ(p[sideToMove], 1);
    EXPECT_EQ(p[captured + 0], 5);
    EXPECT_EQ(scoreGame(p), 0);  // side 1 forfeits nothing and has nothing
}

TEST(ExecuteTest, ScoringAppliesTheForfeitOnlyWhilePointsRemain) {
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

TEST(ExecuteTest, RemovingSomethingThatIsNoPieceStopsTheProgram) {
    BoardState p = kasMoveBoard();
    EXPECT_EXIT(removePiece(p, cellAt(1, 1)), ::testing::ExitedWithCode(3),
                "I am dead! Removing non-removable token\\?");
    EXPECT_EXIT(removePiece(p, kCentreCell), ::testing::ExitedWithCode(3), "non-removable");
}

}  // namespace
