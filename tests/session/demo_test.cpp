// The demo's next game: three draws from the game's own generator, in their order, and the
// game that follows a finished demo game played as they say.
#include <gtest/gtest.h>

#include <vector>

#include "engine/random.h"
#include "session/demo.h"
#include "session/game.h"
#include "tests/support/boards.h"
#include "tests/support/game_probe.h"

namespace {

std::vector<std::int32_t> draws;
std::size_t drawn = 0;
std::int32_t scripted() {
    // A draw past the script would read past its end: it fails the test instead.
    if (drawn >= draws.size()) {
        ADD_FAILURE() << "a draw beyond the script";
        return 0;
    }
    return draws[drawn++];
}

class DemoGame : public ::testing::Test {
protected:
    void SetUp() override {
        drawn = 0;
        random.setSource(scripted);
    }

    otak::RandomGenerator random;
};

TEST_F(DemoGame, DrawsTheKasModeThenThePatternThenTheFirstSide) {
    draws = {7, 45, 4};
    const session::DemoGame game = session::drawDemoGame(40, random);
    EXPECT_EQ(game.kasJump, 1);
    EXPECT_EQ(game.patternIndex, 5);
    EXPECT_EQ(game.firstSide, 0);
    EXPECT_EQ(drawn, 3u);
}

TEST_F(DemoGame, WithNoPatternsThePatternIsTheFirstAndIsNotDrawn) {
    draws = {2, 3};
    const session::DemoGame game = session::drawDemoGame(0, random);
    EXPECT_EQ(game.kasJump, 0);
    EXPECT_EQ(game.patternIndex, 0);
    EXPECT_EQ(game.firstSide, 1);
    EXPECT_EQ(drawn, 2u);
}

// A demo game that has ended is followed, after the demo's pause, by the game the game's own
// generator draws: its mode, pattern and first side, in the record as on the board.
TEST(DemoNextGame, IsDrawnFromTheGamesOwnGenerator) {
    session::Game game;
    game.startDemo();
    session::GameProbe probe(game);
    drawn = 0;
    draws = {7, 45, 4};
    probe.random.setSource(scripted);
    // The demo's game at its end: the side to move has no capture left.
    probe.gameBoard = testboard::twoMoveEnding(20, 30, false);
    probe.gameBoard[otak::stage] = otak::GameOver;
    const std::int32_t start = 1000000;
    game.setTimeMark(start);
    EXPECT_EQ(game.step(start + session::kDemoPauseMs - 1), session::NothingChanged) << "within the pause";
    const session::Changes changes = game.step(start + session::kDemoPauseMs);
    EXPECT_EQ(drawn, 3u);
    EXPECT_EQ(changes & session::NextTheme, session::NextTheme);
    EXPECT_EQ(changes & session::GameStarted, session::GameStarted);
    EXPECT_TRUE(game.demoRunning());
    EXPECT_EQ(game.corakIndex(), 5);
    EXPECT_EQ(game.rules().kasJump, 1);
    EXPECT_EQ(game.record().patternIndex, 5);
    EXPECT_EQ(game.record().rules.kasJump, 1);
    EXPECT_EQ(game.record().firstSide, 0);
    EXPECT_EQ(game.record().moveCount, 0);
    EXPECT_EQ(game.stage(), otak::OpeningFirst);
    EXPECT_EQ(game.position()[otak::sideToMove], 0);
    EXPECT_EQ(game.scoreboard().humanWins, 1) << "the ended game was settled first";
}

}  // namespace
