// The move log and undo by replay.
#include <gtest/gtest.h>

#include "tests/support/boards.h"
#include "tests/support/random_play.h"

namespace {

using namespace otak;
using testboard::GameDriver;
using testboard::sameList;

class MoveLogTest : public ::testing::Test {
protected:
    void SetUp() override { testboard::resetGlobals(); }

    static void expectRestored(const testboard::Snapshot& expected) {
        EXPECT_EQ(gamePosition, expected.position);
        EXPECT_TRUE(sameList(moveLists[kGameMoveList], expected.list));
        EXPECT_FALSE(moveLog.replaying);
    }

    // Plays from pattern `pattern` with the human first until `moves` moves are logged,
    // taking random legal moves (and a random alternative in a choice stage).
    static bool playTo(GameDriver& game, int pattern, int moves) {
        game.start(pattern, 1);
        while (moveLog.moveCount < moves) {
            if (game.over()) return false;
            game.apply(game.randomIndex());
        }
        return gamePosition[stage] == KasMove;
    }
};

TEST_F(MoveLogTest, UndoOnTheHumansTurnTakesBackTwoMoves) {
    GameDriver game(7);
    ASSERT_TRUE(playTo(game, 0, 6));  // openings, kas selections, a kas move each
    ASSERT_EQ(gamePosition[sideToMove], 1);
    undoTurn(gamePosition);
    EXPECT_EQ(moveLog.moveCount, 4);
    expectRestored(game.after(4));
    EXPECT_EQ(gamePosition[stage], KasMove);
    EXPECT_EQ(gamePosition[sideToMove], 1);
}

TEST_F(MoveLogTest, UndoOnTheComputersTurnTakesBackOneMove) {
    GameDriver game(11);
    ASSERT_TRUE(playTo(game, 4, 5));
    ASSERT_EQ(gamePosition[sideToMove], 0);
    undoTurn(gamePosition);
    EXPECT_EQ(moveLog.moveCount, 4);
    expectRestored(game.after(4));
}

// Index of the first entry with alternatives in the game's list, or -1.
int firstWithAlternatives() {
    for (int j = 0; j < movesOf(gamePosition).entryCount; ++j) {
        if (countAlternatives(gamePosition, j) > 1) return j;
    }
    return -1;
}

TEST_F(MoveLogTest, UndoDuringAChoiceDropsNothingAndReplaysTheChosenCapture) {
    for (std::uint32_t seed = 1; seed < 500; ++seed) {
        testboard::resetGlobals();
        GameDriver game(seed);
        game.start(static_cast<int>(seed % kPatternCount), 1);
        // Play on until the human, in the kas-move stage, has a landing with two captures.
        while (!game.over() &&
               !(gamePosition[stage] == KasMove && gamePosition[sideToMove] == 1 && firstWithAlternatives() >= 0)) {
            game.apply(game.randomIndex());
        }
        if (game.over()) continue;
        const int index = firstWithAlternatives();
        const int logged = moveLog.moveCount;

        game.apply(index);
        ASSERT_EQ(gamePosition[stage], KasMoveChoice);
        undoTurn(gamePosition);
        EXPECT_EQ(moveLog.moveCount, logged);
        expectRestored(game.after(logged));

        // The second capture is logged by its ordinal in the full list...
        game.apply(index);
        const int chosenOrdinal = movesOf(gamePosition).entries[1].ordinal;
        game.apply(1);
        ASSERT_EQ(moveLog.moveCount, logged + 1);
        EXPECT_EQ(moveLog.ordinals[logged], chosenOrdinal);
        EXPECT_EQ(chosenOrdinal, index + 1);

        // ...so that a later undo replays it whole with the same capture.
        auto completeOneMove = [&] {
            const int n = moveLog.moveCount;
            while (!game.over() && moveLog.moveCount == n) game.apply(game.randomIndex());
        };
        completeOneMove();  // the computer's reply
        completeOneMove();  // the human's next move
        if (game.over()) continue;
        ASSERT_EQ(gamePosition[sideToMove], 0);
        undoTurn(gamePosition);
        EXPECT_EQ(moveLog.moveCount, logged + 2);
        expectRestored(game.after(logged + 2));
        return;
    }
    FAIL() << "no kas move with alternatives found";
}

TEST_F(MoveLogTest, UndoPastTheStartEmptiesTheLog) {
    GameDriver game(3);
    game.start(2, 0);  // the computer moves first
    game.apply(0);     // its opening
    ASSERT_EQ(gamePosition[sideToMove], 1);
    undoTurn(gamePosition);  // the human's turn: wants to drop two, only one is there
    EXPECT_EQ(moveLog.moveCount, 0);
    EXPECT_EQ(gamePosition[stage], OpeningFirst);
    EXPECT_EQ(gamePosition[sideToMove], 0) << "the first player of the log";
    expectRestored(game.after(0));
}

TEST_F(MoveLogTest, NothingIsLoggedWhileReplayingOrSearching) {
    GameDriver game(5);
    game.start(0, 1);
    moveLog.replaying = true;
    logMove(3);
    moveLog.replaying = false;
    EXPECT_EQ(moveLog.moveCount, 0);
    gameSettings.searching = 1;
    applyMove(gamePosition, 0);
    gameSettings.searching = 0;
    EXPECT_EQ(moveLog.moveCount, 0);
}

TEST_F(MoveLogTest, FirstLoggedMoveRecordsTheStartingSide) {
    for (int first : {0, 1}) {
        testboard::resetGlobals();
        GameDriver game(1);
        game.start(0, first);
        game.apply(0);
        EXPECT_EQ(moveLog.startSide, first);
        EXPECT_EQ(moveLog.moveCount, 1);
    }
}

}  // namespace
