// The demo left to itself for many games in a row, on the test's clock at the timer's pace
// and with a small search budget: after every move the position must be sound, every game
// must end and be settled once, and the next game must begin on its own.
#include <set>

#include "tests/window/play_fixture.h"

namespace windowtest {
namespace {

TEST_F(PlayTest, TheDemoPlaysGameAfterGameSoundly) {
    constexpr int kGames = 10;
    startPlaying();
    form->DemoGame->action()->trigger();

    int games = 0, moves = 0, steps = 0, lastLog = 0;
    std::int32_t lastStage = board()[otak::stage];
    std::set<int> patterns{probe->inGame.corakIndex};
    int computerTotal = 0, humanTotal = 0, computerWins = 0, humanWins = 0;
    while (games < kGames) {
        ASSERT_LT(++steps, 200000) << "the demo stalls after " << games << " games and " << moves << " moves";
        // A few steps in each phase of a move's animation (every step of it repaints the
        // board), and the demo's pauses in bigger strides.
        step(probe->inGame.animPhase != 0 ? 250 : 500);
        const std::int32_t stage = board()[otak::stage];
        if (stage == otak::OpeningFirst && lastStage == otak::Scored) {
            // The next game has begun.
            ++games;
            lastLog = 0;
            patterns.insert(probe->inGame.corakIndex);
        }
        if (stage == otak::Scored && lastStage != otak::Scored) {
            // Settled once, into the running score.
            const int side0 = board()[otak::captured + 0], side1 = board()[otak::captured + 1];
            computerTotal += side0;
            humanTotal += side1;
            computerWins += side0 > side1;
            humanWins += side1 > side0;
            EXPECT_EQ(probe->inGame.computerTotal, computerTotal);
            EXPECT_EQ(probe->inGame.humanTotal, humanTotal);
            EXPECT_EQ(probe->inGame.computerWins, computerWins);
            EXPECT_EQ(probe->inGame.humanWins, humanWins);
        }
        if (probe->inGame.animPhase == 0 && probe->game.record().moveCount != lastLog) {
            ++moves;
            ASSERT_EQ(probe->game.record().moveCount, lastLog + 1) << "one move at a time";
            lastLog = probe->game.record().moveCount;
            ASSERT_EQ(unsoundness(board()), "") << "game " << games << ", move " << lastLog;
        }
        ASSERT_NE(stage, otak::GameOver) << "an ended game is settled by the release that ended it";
        lastStage = stage;
    }
    EXPECT_GE(moves, kGames * 6);
    EXPECT_EQ(probe->inGame.computerTotal, computerTotal) << "no game settled twice";
    EXPECT_EQ(probe->inGame.humanTotal, humanTotal);
    EXPECT_GT(patterns.size(), 1u) << "random patterns";
    EXPECT_TRUE(probe->inGame.demoRunning);
    EXPECT_EQ(probe->game.level(), 2);
}

}  // namespace
}  // namespace windowtest
