// The pace of the computer's turn on the test's clock: the gesture's glide, blink and release
// at each pace; the turn with one legal move played without a search, and the landing where
// two runs qualify thought about; the demo held where it stands and let go again.
#include <gtest/gtest.h>

#include <random>

#include "session/demo.h"
#include "session/gesture.h"
#include "session/stages.h"
#include "tests/session/game_fixture.h"
#include "tests/support/game_probe.h"
#include "tests/support/random_play.h"

namespace session {
namespace {

// ---- The gesture at each pace ----------------------------------------------------------

struct PaceCase {
    const char* name;
    Pace pace;
    int glideMs;  // from the press to the target
    int blinkMs;  // from the target to the release, which comes strictly after it
};

class GesturePace : public GameFixture, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(GesturePace, GlidesBlinksAndLetsGoInThePacesTimes) {
    const PaceCase c = GetParam();
    game.setPace(c.pace);
    game.chooseOpponent(0);
    game.setTimeMark(now);
    game.computerFirst();
    game.awaitChoice();
    ASSERT_EQ(game.animPhase(), PressDue);

    step(50);  // the press
    const std::int32_t pressed = now;
    if (c.glideMs == 0) {
        EXPECT_EQ(game.animPhase(), NoAnimation) << "pressed, carried and let go in one step";
        EXPECT_EQ(game.record().moveCount, 1);
        EXPECT_TRUE(game.lastMove().shown());
        return;
    }
    ASSERT_EQ(game.animPhase(), Gliding);
    now = pressed + c.glideMs - 1;
    game.step(now);
    EXPECT_EQ(game.animPhase(), Gliding) << "a millisecond before the glide's end";
    now = pressed + c.glideMs;
    game.step(now);
    ASSERT_EQ(game.animPhase(), Releasing) << "at the target when the glide's time is up";
    const std::int32_t arrived = now;
    now = arrived + c.blinkMs;
    game.step(now);
    EXPECT_EQ(game.animPhase(), Releasing) << "still blinking at the blink's end";
    EXPECT_EQ(game.record().moveCount, 0);
    now = arrived + c.blinkMs + 1;
    game.step(now);
    EXPECT_EQ(game.animPhase(), NoAnimation) << "let go just after it";
    EXPECT_EQ(game.record().moveCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Paces, GesturePace,
                         ::testing::Values(PaceCase{"Normal", Pace::Normal, 1000, 1000},
                                           PaceCase{"Faster", Pace::Faster, 350, 500},
                                           PaceCase{"Instant", Pace::Instant, 0, 0}),
                         [](const ::testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

TEST(GestureTimes, TheNormalPaceIsTheGesturesOwnAndTheOthersAreShorter) {
    const GestureTimes normal = gestureTimes(Pace::Normal);
    EXPECT_EQ(normal.glideMs, kGlideMs);
    EXPECT_EQ(normal.blinkMs, kBlinkMs);
    EXPECT_EQ(normal.blinkHalfMs, kBlinkHalfMs);
    const GestureTimes faster = gestureTimes(Pace::Faster);
    EXPECT_LT(faster.glideMs + faster.blinkMs, normal.glideMs + normal.blinkMs);
    EXPECT_GT(faster.blinkMs, faster.blinkHalfMs) << "the captures still blink before the release";
    const GestureTimes instant = gestureTimes(Pace::Instant);
    EXPECT_EQ(glidePoint(Point{88, 132}, Point{308, 440}, 0, instant), (Point{308, 440})) << "at the target at once";
    EXPECT_TRUE(releaseDue(1, instant));
    // The normal pace's glide is the one without a pace, point for point.
    for (int elapsed : {0, 1, 333, 999, 1000, 5000}) {
        EXPECT_EQ(glidePoint(Point{308, 440}, Point{88, 44}, elapsed, normal),
                  glidePoint(Point{308, 440}, Point{88, 44}, elapsed));
    }
}

// ---- Turns with little to choose ------------------------------------------------------------

class ForcedTurns : public GameFixture {
protected:
    // Plays games on pattern after pattern, both sides by the engine, until the computer is
    // to move its kas in a position whose list `wanted` accepts.
    template <typename Wanted>
    bool reachComputersKasMove(Wanted wanted) {
        GameProbe probe(game);
        for (int seed = 0; seed < 400; ++seed) {
            std::mt19937 rng(seed);
            probe.corakIndex = seed % otak::kPatternCount;
            game.startGame(false);
            while (!isOver(game.stage())) {
                if (game.position()[otak::sideToMove] == 0 && game.stage() == otak::KasMove && wanted(list())) {
                    return true;
                }
                game.UnmarkAll();
                testboard::randomWholeMove(probe.gameBoard, probe.record, rng);
            }
        }
        return false;
    }
};

TEST_F(ForcedTurns, TheOnlyLegalMoveIsPlayedWithoutASearch) {
    game.chooseOpponent(3);
    ASSERT_TRUE(reachComputersKasMove([](const otak::MoveList& l) { return l.entryCount == 1; }));
    const otak::MoveEntry only = list().entries[0];
    const int logged = game.record().moveCount;
    const Changes changes = game.handOff();
    EXPECT_FALSE(game.computerThinking()) << "nothing to think about";
    EXPECT_FALSE(changes & ThinkingChanged);
    EXPECT_TRUE(changes & TraceChanged);
    EXPECT_EQ(game.trace(), "One legal move: played without a search\n");
    ASSERT_EQ(game.animPhase(), PressDue) << "its gesture begins at the next step";
    EXPECT_TRUE(game.computersTurn());
    EXPECT_FALSE(game.hintAvailable());
    while (game.animPhase() != NoAnimation) step();
    ASSERT_EQ(game.record().moveCount, logged + 1);
    EXPECT_EQ(game.lastMove().to, only.key) << "the kas went to the only landing";
}

// One landing where two runs qualify is two moves: which run goes is the computer's choice,
// and it thinks about it as about any other.
TEST_F(ForcedTurns, OneLandingWithTwoCapturesIsAChoiceThatIsThoughtAbout) {
    game.chooseOpponent(3);
    ASSERT_TRUE(reachComputersKasMove(
        [](const otak::MoveList& l) { return l.entryCount == 2 && l.entries[0].key == l.entries[1].key; }));
    game.handOff();
    EXPECT_TRUE(game.computerThinking());
    game.awaitChoice();
    EXPECT_EQ(game.animPhase(), PressDue);
}

// ---- The demo held and let go ---------------------------------------------------------------

class DemoPause : public GameFixture {
protected:
    // The demo's heartbeat, its choices taken as they come, until `wanted` holds.
    template <typename Wanted>
    void stepUntil(Wanted wanted) {
        for (int steps = 0; !wanted(); ++steps) {
            ASSERT_LT(steps, 2000) << "never came";
            if (game.computerThinking()) game.awaitChoice();
            step(50);
        }
    }
};

TEST_F(DemoPause, HoldsTheGestureWhereItStandsAndGoesOnAsIfNoTimeHadPassed) {
    game.startDemo();
    game.setTimeMark(now);
    stepUntil([&] { return game.animPhase() == Gliding; });
    const std::int32_t mark = game.timeMark();
    const DragState hand = game.dragged();
    const otak::BoardState before = game.position();
    const int logged = game.record().moveCount;

    EXPECT_NE(game.pauseDemo(now), NothingChanged);
    EXPECT_TRUE(game.demoPaused());
    EXPECT_EQ(game.pauseDemo(now), NothingChanged) << "paused once";
    const std::int32_t pausedAt = now;
    for (int k = 0; k < 60; ++k) EXPECT_EQ(step(1000), NothingChanged) << "a minute held";
    EXPECT_EQ(game.animPhase(), Gliding);
    EXPECT_EQ(game.dragged().centreX, hand.centreX);
    EXPECT_EQ(game.dragged().centreY, hand.centreY);
    EXPECT_EQ(game.position(), before);
    EXPECT_EQ(game.record().moveCount, logged);

    EXPECT_NE(game.resumeDemo(now), NothingChanged);
    EXPECT_FALSE(game.demoPaused());
    EXPECT_EQ(game.timeMark(), mark + (now - pausedAt)) << "the glide's time goes on from where it stood";
    stepUntil([&] { return game.record().moveCount == logged + 1; });
    EXPECT_EQ(game.animPhase(), NoAnimation);
}

TEST_F(DemoPause, HoldsThePauseBetweenMovesToo) {
    game.startDemo();
    game.setTimeMark(now);
    // Just after a move: the demo waits its pause before handing the turn on.
    stepUntil([&] { return game.record().moveCount == 1 && game.animPhase() == NoAnimation; });
    ASSERT_FALSE(game.computersTurn());
    const std::int32_t mark = game.timeMark();
    game.pauseDemo(now);
    const std::int32_t pausedAt = now;
    for (int k = 0; k < 20; ++k) step(1000);
    EXPECT_FALSE(game.computersTurn()) << "no turn handed on while held";
    game.resumeDemo(now);
    // The pause's time counts only while the demo goes on.
    const std::int32_t due = mark + (now - pausedAt) + kDemoPauseMs;
    now = due - 1;
    game.step(now);
    EXPECT_FALSE(game.computersTurn()) << "a millisecond before the pause is over";
    now = due;
    game.step(now);
    EXPECT_TRUE(game.computersTurn()) << "the next turn once it is";
}

TEST_F(DemoPause, IsTheDemosAloneAndANewDemoStartsUnpaused) {
    game.chooseOpponent(0);
    EXPECT_EQ(game.pauseDemo(now), NothingChanged);
    EXPECT_FALSE(game.demoPaused());
    game.startDemo();
    game.pauseDemo(now);
    ASSERT_TRUE(game.demoPaused());
    game.chooseOpponent(1);
    EXPECT_FALSE(game.demoPaused()) << "an opponent ends the demo and its pause";
    EXPECT_EQ(game.resumeDemo(now), NothingChanged);
    game.startDemo();
    EXPECT_FALSE(game.demoPaused());
}

}  // namespace
}  // namespace session
