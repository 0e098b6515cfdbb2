// A game in progress driven headless, as the window drives it: the player by gestures at the
// points of the board, the computer by its choice on the worker thread and its gesture in
// time. Whatever interrupts a gesture or the computer's turn, the position stays the one its
// record replays to: no piece is ever lost, no highlight stays behind, and the game goes
// on to its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/check.h"
#include "engine/execute.h"
#include "engine/movegen.h"
#include "engine/patterns.h"
#include "engine/record.h"
#include "opponent/choice.h"
#include "session/demo.h"
#include "session/game.h"
#include "session/gesture.h"
#include "session/stages.h"
#include "tests/session/game_fixture.h"
#include "tests/session/worker_watch.h"
#include "tests/support/boards.h"
#include "tests/support/game_probe.h"
#include "tests/support/random_play.h"
#include "tests/support/record_replay.h"

namespace session {
namespace {

// ---- What the record says the position is ----------------------------------------------

// What is wrong with the game's position at rest (no gesture under way, no choice half made):
// a mark left behind, a piece gone or come from nowhere, a position its record does not give.
// The computer may be thinking: it thinks on a copy of its own.
std::string unsoundness(const Game& game) {
    const otak::BoardState& position = game.position();
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        if (position[otak::cells + cell] != otak::unmarkedCode(position[otak::cells + cell])) {
            return "cell " + std::to_string(cell) + " is left marked";
        }
    }
    if (const char* fault = otak::checkPosition(position)) return fault;
    return testboard::recordMismatch(game.record(), position);
}

// ---- The player's gestures -----------------------------------------------------------------

class Player {
public:
    Player(Game& game, std::uint32_t seed) : game_(game), rng_(seed) {}

    Point at(int cell) const { return game_.CellToPixel(cell); }

    int designatingCell(int e) const { return session::designatingCell(otak::movesOf(game_.position()), e); }

    int randomEntry() {
        const int count = otak::movesOf(game_.position()).entryCount;
        return std::uniform_int_distribution<int>(0, count - 1)(rng_);
    }

    // Points at a designating cell of a random entry and clicks it.
    Changes clickSomething() {
        for (int tries = 0; tries < 100; ++tries) {
            const int cell = designatingCell(randomEntry());
            if (cell == -1) continue;
            game_.moveTo(at(cell));
            return game_.click();
        }
        ADD_FAILURE() << "no entry can be pointed at";
        return NothingChanged;
    }

    // Takes up the piece or kas that a random entry moves and carries it over its landing,
    // held a few pixels off its point; the release is the caller's.
    void carrySomething() {
        const otak::BoardState& position = game_.position();
        const otak::MoveEntry& entry = otak::movesOf(position).entries[randomEntry()];
        const int side = position[otak::sideToMove];
        const bool selection = isKasSelection(position[otak::stage]);
        const int from = selection ? entry.key : position[otak::kasCell + side];
        const int to = selection ? otak::cellAt(otak::rowOf(entry.key), position[otak::kasColumn + side]) : entry.key;
        const Point grip{-5, 4};
        game_.press({at(from).x + grip.x, at(from).y + grip.y});
        game_.moveTo({(at(from).x + at(to).x) / 2 + grip.x, (at(from).y + at(to).y) / 2 + grip.y});
        game_.moveTo({at(to).x + grip.x, at(to).y + grip.y});
    }

    // One whole move of the side to move, the choice among alternatives included.
    void playMove() {
        const std::int32_t stage = game_.stage();
        if (isKasDrag(stage)) {
            carrySomething();
            game_.release();
        } else {
            clickSomething();
        }
        if (isChoice(game_.stage())) clickSomething();
    }

private:
    Game& game_;
    std::mt19937 rng_;
};

// ---- The fixture ---------------------------------------------------------------------------

class GameFlow : public GameFixture {
protected:
    // Plays moves, the player's and the computer's, until `wanted` holds with the player to
    // move (or the game is over). False when the game ended first.
    template <typename Wanted>
    bool playUntil(Player& player, Wanted wanted) {
        for (int moves = 0; moves < 200; ++moves) {
            // Its turn: thinking, or with one legal move its gesture under way at once.
            if (game.computersTurn()) computerMoves();
            EXPECT_EQ(unsoundness(game), "") << "after move " << moves;
            if (::testing::Test::HasFailure() || isOver(game.stage())) return false;
            if (game.position()[otak::sideToMove] == 1 && wanted()) return true;
            player.playMove();
        }
        ADD_FAILURE() << "the game never ends";
        return false;
    }

    // The rest of the game, both sides, to its settling.
    void playToTheEnd(Player& player) {
        playUntil(player, [] { return false; });
        EXPECT_EQ(game.stage(), otak::Scored);
    }
};

// ---- Whole games ---------------------------------------------------------------------------

class WholeGame : public GameFlow, public ::testing::WithParamInterface<int> {};

TEST_P(WholeGame, AgainstEachOpponentIsPlayedToItsSettling) {
    const int level = GetParam();
    game.chooseOpponent(level);
    game.setTimeMark(now);
    Player player(game, 100 + level);
    if (level % 2 == 1) game.computerFirst();
    int moves = 0;
    while (!isOver(game.stage())) {
        ASSERT_LT(moves++, 200);
        if (game.computersTurn()) {
            const int logged = game.record().moveCount;
            EXPECT_EQ(unsoundness(game), "") << "while it thinks, after move " << moves;
            game.awaitChoice();
            ASSERT_EQ(game.animPhase(), PressDue);
            // The move is made by the gesture's release, not before.
            while (game.animPhase() != 0) {
                EXPECT_EQ(game.record().moveCount, logged);
                step();
            }
            EXPECT_EQ(game.record().moveCount, logged + 1);
            ASSERT_EQ(unsoundness(game), "") << "after move " << moves;
        } else {
            player.playMove();
        }
    }
    EXPECT_EQ(game.stage(), otak::Scored) << "the hand-off after the last move settles the game";
    const Scoreboard& score = game.scoreboard();
    const GameResult& result = score.lastResult;
    EXPECT_EQ(score.computerTotal, result.points[0]);
    EXPECT_EQ(score.humanTotal, result.points[1]);
    EXPECT_EQ(score.computerWins, result.winner == 0 ? 1 : 0);
    EXPECT_EQ(score.humanWins, result.winner == 1 ? 1 : 0);
    EXPECT_EQ(game.refreshScore(), NothingChanged) << "a settled game is never settled again";
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeGame, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(personaName(info.param));
                         });

// ---- Interruptions -------------------------------------------------------------------------

// What is under way when the interruption comes.
enum class Under { PieceHeld, KasHeld, PieceHeldOverItsLanding, ComputerThinking, ComputerGliding };

// What interrupts it, as the window asks.
enum class By {
    BoxOrMenuOrFocusLoss,  // settleHand: about, credits, a message box, a menu, another window
    PressElsewhere,        // the release went to a box; the next press comes to the board
    Undo,
    NewGame,
    Pattern,
    Demo,
    Opponent,
    OpeningRule,
};

struct Interruption {
    const char* name;
    Under under;
    By by;
};

void PrintTo(const Interruption& i, std::ostream* out) { *out << i.name; }

class Interrupted : public GameFlow, public ::testing::WithParamInterface<Interruption> {};

TEST_P(Interrupted, LeavesThePositionItsRecordGivesAndTheGamePlaysOn) {
    const Interruption c = GetParam();
    game.chooseOpponent(1);
    game.setTimeMark(now);
    Player player(game, 7);
    const bool inKasMove = c.under == Under::KasHeld;
    ASSERT_TRUE(playUntil(player, [&] {
        return inKasMove ? game.stage() == otak::KasMove : isKasSelection(game.stage());
    })) << "the game ended first";

    switch (c.under) {
    case Under::PieceHeld:
    case Under::KasHeld:
    case Under::PieceHeldOverItsLanding:
        player.carrySomething();
        if (c.under != Under::PieceHeldOverItsLanding) game.moveTo({3, 3});  // off every landing
        ASSERT_TRUE(game.playerHolds());
        if (c.under == Under::PieceHeldOverItsLanding) {
            ASSERT_TRUE(game.playerOverLanding());
        }
        break;
    case Under::ComputerThinking:
    case Under::ComputerGliding:
        player.playMove();
        ASSERT_TRUE(game.computerThinking());
        if (c.under == Under::ComputerGliding) {
            game.awaitChoice();
            step();
            step(500);
            ASSERT_EQ(game.animPhase(), Gliding);
            ASSERT_NE(game.dragged().heldCell, -1);
        }
        break;
    }
    const int logged = game.record().moveCount;
    const std::int32_t pointsLeft = game.position()[otak::pointsLeft];

    switch (c.by) {
    case By::BoxOrMenuOrFocusLoss:
        game.settleHand();
        break;
    case By::PressElsewhere:
        // The press lands on no piece, and its release and click elsewhere.
        game.press({3, 3});
        game.release();
        game.click();
        break;
    case By::Undo:
        game.undo();
        break;
    case By::NewGame:
        game.startGame(false);
        break;
    case By::Pattern:
        game.choosePattern(5);
        break;
    case By::Demo:
        game.startDemo();
        break;
    case By::Opponent:
        game.chooseOpponent(3);
        break;
    case By::OpeningRule:
        game.setOpeningRule(1);
        break;
    }

    EXPECT_FALSE(game.playerHolds()) << "nothing stays in the hand";
    const bool computersTurnGoesOn =
        c.under == Under::ComputerGliding && (c.by == By::BoxOrMenuOrFocusLoss || c.by == By::PressElsewhere);
    const bool gameKept = c.by == By::BoxOrMenuOrFocusLoss || c.by == By::PressElsewhere;
    if (gameKept && !computersTurnGoesOn && c.under != Under::ComputerThinking) {
        EXPECT_EQ(game.record().moveCount, logged) << "no move was made";
        EXPECT_EQ(game.position()[otak::pointsLeft], pointsLeft) << "no piece went";
    }
    if (computersTurnGoesOn) {
        EXPECT_EQ(game.animPhase(), Gliding) << "the player's interruption leaves it alone";
    }
    if (game.computersTurn()) computerMoves();
    EXPECT_EQ(unsoundness(game), "");
    if (!gameKept || c.by == By::Undo) {
        EXPECT_FALSE(game.computerThinking());
        EXPECT_EQ(game.animPhase(), 0);
    }
    if (c.by == By::Demo) {
        EXPECT_TRUE(game.demoRunning());
        return;
    }
    playToTheEnd(player);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Interrupted,
    ::testing::Values(Interruption{"PieceHeldThenABox", Under::PieceHeld, By::BoxOrMenuOrFocusLoss},
                      Interruption{"PieceOverItsLandingThenABox", Under::PieceHeldOverItsLanding,
                                   By::BoxOrMenuOrFocusLoss},
                      Interruption{"KasHeldThenABox", Under::KasHeld, By::BoxOrMenuOrFocusLoss},
                      Interruption{"PieceHeldThenAPressElsewhere", Under::PieceHeld, By::PressElsewhere},
                      Interruption{"KasHeldThenAPressElsewhere", Under::KasHeld, By::PressElsewhere},
                      Interruption{"PieceHeldThenUndo", Under::PieceHeld, By::Undo},
                      Interruption{"KasHeldThenUndo", Under::KasHeld, By::Undo},
                      Interruption{"PieceHeldThenANewGame", Under::PieceHeld, By::NewGame},
                      Interruption{"KasHeldThenAPattern", Under::KasHeld, By::Pattern},
                      Interruption{"PieceHeldThenTheDemo", Under::PieceHeld, By::Demo},
                      Interruption{"KasHeldThenAnOpponent", Under::KasHeld, By::Opponent},
                      Interruption{"PieceHeldThenAnOpeningRule", Under::PieceHeld, By::OpeningRule},
                      Interruption{"ThinkingThenABox", Under::ComputerThinking, By::BoxOrMenuOrFocusLoss},
                      Interruption{"ThinkingThenUndo", Under::ComputerThinking, By::Undo},
                      Interruption{"ThinkingThenANewGame", Under::ComputerThinking, By::NewGame},
                      Interruption{"GlidingThenABox", Under::ComputerGliding, By::BoxOrMenuOrFocusLoss},
                      Interruption{"GlidingThenAPressElsewhere", Under::ComputerGliding, By::PressElsewhere},
                      Interruption{"GlidingThenUndo", Under::ComputerGliding, By::Undo},
                      Interruption{"GlidingThenAPattern", Under::ComputerGliding, By::Pattern},
                      Interruption{"GlidingThenTheDemo", Under::ComputerGliding, By::Demo}),
    [](const ::testing::TestParamInfo<Interruption>& info) { return std::string(info.param.name); });

// The kas mode is chosen before the game's first capture; the computer's opening, chosen or
// being chosen when it changes, is chosen again and played.
TEST_F(GameFlow, AKasModeChangedWhileTheComputerChoosesItsOpeningHasItChooseAgain) {
    game.chooseOpponent(2);
    game.setTimeMark(now);
    Player player(game, 9);
    game.computerFirst();
    ASSERT_TRUE(game.computerThinking());
    const unsigned first = game.thinkingJob();
    EXPECT_EQ(game.setKasJump(1) & ThinkingChanged, ThinkingChanged);
    EXPECT_EQ(game.rules().kasJump, 1);
    ASSERT_TRUE(game.computerThinking());
    EXPECT_NE(game.thinkingJob(), first) << "a choice of its own for the new mode";
    EXPECT_EQ(game.takeChoice(first), NothingChanged) << "the stopped one, should it come, is dropped";
    EXPECT_EQ(game.setKasJump(1), NothingChanged) << "the same mode changes nothing";
    computerMoves();
    EXPECT_EQ(game.record().moveCount, 1);
    EXPECT_EQ(unsoundness(game), "");
    playToTheEnd(player);
}

// The kas mode switched in the middle of the player's kas selection, with nothing in the hand
// or a piece carried: the piece goes back, and the list is at once the new mode's candidates
// (it kept the old mode's while the menu showed the new one). The record notes the switch, so
// that the turn taken back after a move of the new mode gives back exactly the position the
// game stood in, listed as it was.
enum class AtSelection { NothingHeld, PieceHeld, PieceOverItsLanding };

struct KasSwitch {
    const char* name;
    int from, to;
    AtSelection at;
};

void PrintTo(const KasSwitch& c, std::ostream* out) { *out << c.name; }

class KasSwitched : public GameFlow, public ::testing::WithParamInterface<KasSwitch> {};

TEST_P(KasSwitched, InAKasSelectionListsTheNewModesCandidatesAndUndoRebuildsWhatWasPlayed) {
    const KasSwitch c = GetParam();
    game.setKasJump(c.from);  // before any game: the first is played so
    game.chooseOpponent(1);
    game.setTimeMark(now);
    Player player(game, 11);
    ASSERT_TRUE(playUntil(player, [&] { return isKasSelection(game.stage()); })) << "the game ended first";
    ASSERT_EQ(game.rules().kasJump, c.from);
    if (c.at != AtSelection::NothingHeld) {
        player.carrySomething();
        if (c.at == AtSelection::PieceHeld) game.moveTo({3, 3});  // off every landing
        ASSERT_TRUE(game.playerHolds());
        ASSERT_EQ(game.playerOverLanding(), c.at == AtSelection::PieceOverItsLanding);
    }
    const std::int32_t pointsLeft = game.position()[otak::pointsLeft];

    EXPECT_EQ(game.setKasJump(c.to) & BoardChanged, BoardChanged);
    EXPECT_EQ(game.rules().kasJump, c.to);
    EXPECT_FALSE(game.playerHolds()) << "the piece is back in its cell";
    EXPECT_EQ(game.position()[otak::pointsLeft], pointsLeft);
    ASSERT_TRUE(isKasSelection(game.stage())) << "the new mode left the player no candidate";
    const int kasColumn = game.position()[otak::kasColumn + 1];
    ASSERT_GT(list().entryCount, 0);
    for (int e = 0; e < list().entryCount; ++e) {
        EXPECT_EQ(std::abs(otak::columnOf(list().entries[e].key) - kasColumn), c.to != 0 ? 2 : 1)
            << "entry " << e << " is a candidate of the new mode";
    }
    otak::BoardState listedAgain = game.position();
    otak::generateMoves(listedAgain);
    EXPECT_EQ(testboard::listText(game.position()), testboard::listText(listedAgain)) << "all of them";
    EXPECT_EQ(unsoundness(game), "") << "the record gives the switch";

    const otak::BoardState passed = game.position();
    const int moves = game.record().moveCount;
    player.playMove();
    if (game.computerThinking()) computerMoves();
    ASSERT_GT(game.record().moveCount, moves);
    game.undo();
    EXPECT_EQ(game.record().moveCount, moves);
    EXPECT_TRUE(game.position() == passed) << "the position the game stood in, listed as it was";
    EXPECT_EQ(testboard::listText(game.position()), testboard::listText(passed));
    EXPECT_EQ(unsoundness(game), "");
    EXPECT_EQ(game.rules().kasJump, c.to);
    playToTheEnd(player);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KasSwitched,
    ::testing::Values(KasSwitch{"SlideToJumpWithNothingHeld", 0, 1, AtSelection::NothingHeld},
                      KasSwitch{"JumpToSlideWithAPieceHeld", 1, 0, AtSelection::PieceHeld},
                      KasSwitch{"SlideToJumpWithAPieceOverItsLanding", 0, 1, AtSelection::PieceOverItsLanding},
                      KasSwitch{"JumpToSlideWithAPieceOverItsLanding", 1, 0, AtSelection::PieceOverItsLanding}),
    [](const ::testing::TestParamInfo<KasSwitch>& info) { return std::string(info.param.name); });

// The fault a player met: a piece held at the kas selection while a box came up; the release
// went to the box. Once the box is gone, the piece is back in its cell and nothing follows the
// pointer; the next click elsewhere takes nothing off the board.
TEST_F(GameFlow, APieceWhoseReleaseWentToABoxIsBackInItsCell) {
    game.chooseOpponent(1);
    game.setTimeMark(now);
    Player player(game, 3);
    ASSERT_TRUE(playUntil(player, [&] { return isKasSelection(game.stage()); }));
    player.carrySomething();
    const int held = game.dragged().heldCell;
    ASSERT_NE(held, -1);
    ASSERT_EQ(game.position()[otak::cells + held], otak::Empty) << "in the hand, its cell shows empty";

    EXPECT_EQ(game.settleHand() & BoardChanged, BoardChanged);
    EXPECT_TRUE(otak::isPiece(game.position()[otak::cells + held])) << "back in its cell";
    EXPECT_EQ(game.dragged().heldCell, -1);
    game.moveTo({300, 300});
    EXPECT_EQ(game.dragged().heldCell, -1) << "nothing follows the pointer";
    game.press({300, 300});
    game.release();
    game.click();
    EXPECT_TRUE(otak::isPiece(game.position()[otak::cells + held]));
    EXPECT_EQ(unsoundness(game), "");
    playToTheEnd(player);
}

// Without the box: a second press while a piece is held (its release lost) puts the first
// piece back before anything else is taken up.
TEST_F(GameFlow, ASecondPressPutsTheHeldPieceBackFirst) {
    game.chooseOpponent(1);
    game.setTimeMark(now);
    Player player(game, 4);
    ASSERT_TRUE(playUntil(player, [&] { return isKasSelection(game.stage()); }));
    player.carrySomething();
    const int first = game.dragged().heldCell;
    player.carrySomething();
    EXPECT_TRUE(first == game.dragged().heldCell || otak::isPiece(game.position()[otak::cells + first]));
    game.release();
    EXPECT_EQ(unsoundness(game), "");
    playToTheEnd(player);
}

// ---- The player's input while the computer plays --------------------------------------------

TEST_F(GameFlow, ThePlayersGesturesAreIgnoredWhileTheComputerThinksMovesOrPlaysTheDemo) {
    game.chooseOpponent(0);
    game.setTimeMark(now);
    Player player(game, 5);
    player.playMove();  // the player's opening capture
    ASSERT_TRUE(game.computerThinking());
    const otak::BoardState before = game.position();
    // Each press is told why it is refused and shows its cue on the board (BoardChanged); the
    // game itself stands as it was.
    auto everyGesture = [&](Refused why) {
        const otak::BoardState at = game.position();
        const int moves = game.record().moveCount;
        Changes changes = NothingChanged;
        for (int cell = otak::cellAt(1, 1); cell <= otak::cellAt(11, 11); ++cell) {
            changes |= game.press(game.CellToPixel(cell)) & ~BoardChanged;
            EXPECT_EQ(game.refusal().kind, why);
            changes |= game.moveTo(game.CellToPixel(cell));
            changes |= game.release();
            changes |= game.click();
        }
        EXPECT_EQ(game.position(), at);
        EXPECT_EQ(game.record().moveCount, moves);
        return changes;
    };
    EXPECT_EQ(everyGesture(Refused::ComputerThinking), NothingChanged) << "while it thinks";
    game.awaitChoice();
    EXPECT_EQ(everyGesture(Refused::ComputerMoving), NothingChanged) << "with its press due";
    step();
    step(500);
    EXPECT_EQ(everyGesture(Refused::ComputerMoving), NothingChanged) << "while it glides";
    EXPECT_EQ(game.record().moveCount, 1);
    while (game.animPhase() != 0) step();
    EXPECT_EQ(game.record().moveCount, 2);
    EXPECT_NE(game.position(), before);

    game.startDemo();
    EXPECT_EQ(everyGesture(Refused::DemoPlays), NothingChanged) << "in the demo";
}

// ---- Beside the computer's choice ----------------------------------------------------------

// The game at the computer's first kas move with many moves to choose from, after random moves
// from the seed's pattern, with the record of them: a choice of several iterations.
void reachComputersKasMove(Game& game, std::uint32_t seed) {
    testboard::GameDriver driver(seed);
    driver.start(static_cast<int>(seed % otak::kPatternCount), 1);
    const otak::BoardState& p = driver.position();
    while (p[otak::sideToMove] != 0 || p[otak::stage] != otak::KasMove || otak::movesOf(p).entryCount < 8) {
        ASSERT_FALSE(driver.over()) << "seed " << seed;
        driver.apply(driver.randomIndex());
    }
    GameProbe probe(game);
    probe.record = driver.record();
    probe.gameBoard = driver.position();
}

// The computer's choice as the game took it: the list it left and its trace.
struct Chosen {
    otak::MoveList list;
    std::string trace;
};

Chosen takenChoice(Game& game) {
    game.awaitChoice();
    return {otak::movesOf(game.position()), game.trace()};
}

// The game's choice is held at its first trace while the test does something beside it on the
// test's thread or on another thinker. Levels 0 and 1 end at their depth cap on a clock that
// stands, so the choice is the one the same game makes alone, trace and node counts included.
class BesideTheComputer : public ::testing::Test {
protected:
    static constexpr std::uint32_t kSeed = 31;

    void SetUp() override {
        otak::setCalendarSource(sessiontest::fixedCalendar);
        sessiontest::resetTestClock(false);
        otak::setClockSource(sessiontest::testClock);
    }
    void TearDown() override {
        watch.release();  // a test that ended early leaves no worker held
        otak::setClockSource(nullptr);
        otak::setCalendarSource(nullptr);
    }

    // The same choice made by a game of its own, cold as this one, with nothing beside it: made
    // before anything else runs.
    static Chosen chosenAlone(int level) {
        Game alone;
        alone.chooseOpponent(level);
        reachComputersKasMove(alone, kSeed);
        alone.handOff();
        return takenChoice(alone);
    }

    sessiontest::WorkerWatch watch{true};
    Game game{&watch};
};

// Rebuilding every position of the record, on the test's thread, while the worker chooses:
// the record is a value that the worker never reads, and the game's position stands still.
TEST_F(BesideTheComputer, APositionRebuiltFromTheRecordChangesNeitherThePositionNorTheChoice) {
    const Chosen alone = chosenAlone(1);
    game.chooseOpponent(1);
    reachComputersKasMove(game, kSeed);
    if (HasFatalFailure()) return;
    const otak::BoardState atHandOff = game.position();
    game.handOff();
    ASSERT_TRUE(game.computerThinking());
    watch.waitForATrace();

    otak::BoardState scratch;
    int rebuilt = 0;
    auto rebuildEvery = [&] {
        for (int moves = 0; moves <= game.record().moveCount; ++moves) {
            EXPECT_TRUE(otak::rebuildPosition(game.record(), moves, scratch)) << moves << " moves";
            ++rebuilt;
        }
        EXPECT_EQ(testboard::recordMismatch(game.record(), scratch), "");
    };
    rebuildEvery();  // while the worker is held between its iterations
    watch.release();
    while (!watch.anyMade() && !HasFailure()) rebuildEvery();  // and while it searches
    EXPECT_GT(rebuilt, game.record().moveCount);
    EXPECT_TRUE(game.position() == atHandOff) << "the game's position stood still";
    EXPECT_EQ(testboard::recordMismatch(game.record(), game.position()), "");

    const Chosen beside = takenChoice(game);
    EXPECT_EQ(beside.list.entryCount, 1);
    EXPECT_TRUE(otak::sameList(beside.list, alone.list)) << "the move it chooses alone";
    EXPECT_EQ(beside.trace, alone.trace);
    EXPECT_EQ(game.position().fields, atHandOff.fields);
}

// A hint searched on a thinker of its own while the computer chooses: neither search reads or
// writes anything of the other's, nor of the game's.
TEST_F(BesideTheComputer, AHintSearchedOnAnotherThinkerChangesNeitherThePositionNorTheChoice) {
    const Chosen alone = chosenAlone(0);
    game.chooseOpponent(0);
    reachComputersKasMove(game, kSeed);
    if (HasFatalFailure()) return;
    const otak::BoardState atHandOff = game.position();
    game.handOff();
    ASSERT_TRUE(game.computerThinking());
    watch.waitForATrace();

    sessiontest::WorkerWatch hintWatch;
    Thinker hinter(&hintWatch);
    hinter.startHint(game.position(), 20);
    // Under way: with the computer's worker held, every reading of the clock is the hint's.
    const std::int64_t readings = sessiontest::clockReadings.load();
    while (sessiontest::clockReadings.load() < readings + 4) std::this_thread::yield();
    watch.release();

    const Chosen beside = takenChoice(game);
    EXPECT_FALSE(hintWatch.anyMade()) << "the hint searched on through the whole choice";
    EXPECT_TRUE(otak::sameList(beside.list, alone.list)) << "the move it chooses alone";
    EXPECT_EQ(beside.trace, alone.trace);
    EXPECT_EQ(game.position().fields, atHandOff.fields);

    sessiontest::clockRuns = true;  // the hint's deadline comes
    hinter.wait();
    const std::optional<Choice> hint = hinter.take();
    ASSERT_TRUE(hint.has_value());
    ASSERT_GE(hint->index, 0);
    EXPECT_GT(hint->depth, 0);
    bool listed = false;
    for (int e = 0; e < otak::movesOf(atHandOff).entryCount; ++e) {
        const otak::MoveEntry& entry = otak::movesOf(atHandOff).entries[e];
        listed |= entry.ordinal == hint->entry.ordinal && entry.key == hint->entry.key;
    }
    EXPECT_TRUE(listed) << "the hint is a move of the game's position";
    EXPECT_EQ(game.position().fields, atHandOff.fields);
}

// ---- The level the computer plays at ---------------------------------------------------------

// What the game was last asked to play.
enum class Asked { Opponent, DemoAfterOpponent, OpponentAfterDemo };

struct LevelCase {
    const char* name;
    Asked asked;
    int opponent;
    int level;  // the level the computer then plays at
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }

class GameLevel : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        otak::setCalendarSource(sessiontest::fixedCalendar);
        otak::setClockSource(sessiontest::testClock);
    }
    void TearDown() override {
        otak::setClockSource(nullptr);
        otak::setCalendarSource(nullptr);
    }
};

// The computer's choice is the one a cold thinker makes at the game's level, and at no other:
// on a clock that moves at every reading the four levels differ in their budgets (the
// deepest two), or in the rolls they draw at a kas move (the first two).
TEST_P(GameLevel, FollowsTheOpponentOrTheDemoAndTheComputerChoosesAtIt) {
    const LevelCase c = GetParam();
    constexpr double kScale = 0.01;
    constexpr std::uint32_t kSeed = 31;
    Game game;
    game.setBudgetScale(kScale);
    switch (c.asked) {
    case Asked::Opponent:
        game.chooseOpponent(c.opponent);
        break;
    case Asked::DemoAfterOpponent:
        game.chooseOpponent(c.opponent);
        game.startDemo();
        break;
    case Asked::OpponentAfterDemo:
        game.startDemo();
        game.chooseOpponent(c.opponent);
        break;
    }
    EXPECT_EQ(game.level(), c.level);
    EXPECT_EQ(game.opponentLevel(), c.opponent) << "the demo keeps the opponent chosen";
    EXPECT_EQ(game.demoRunning(), c.asked == Asked::DemoAfterOpponent);
    reachComputersKasMove(game, kSeed);
    if (HasFatalFailure()) return;
    const otak::BoardState position = game.position();

    sessiontest::resetTestClock(true);
    game.handOff();
    ASSERT_TRUE(game.computerThinking());
    game.awaitChoice();
    const std::string trace = game.trace();

    std::string traces[4];
    for (int level = 0; level < 4; ++level) {
        Thinker cold;
        sessiontest::resetTestClock(true);
        cold.start(position, otak::ChoiceRequest{level, kScale});
        cold.wait();
        const std::optional<Choice> choice = cold.take();
        ASSERT_TRUE(choice.has_value());
        traces[level] = choice->trace;
    }
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) ASSERT_NE(traces[a], traces[b]) << "levels " << a << " and " << b;
    }
    EXPECT_EQ(trace, traces[c.level]);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameLevel,
                         ::testing::Values(LevelCase{"Cakoi", Asked::Opponent, 0, 0},
                                           LevelCase{"Ambuyat", Asked::Opponent, 1, 1},
                                           LevelCase{"Belacan", Asked::Opponent, 2, 2},
                                           LevelCase{"Cincaluk", Asked::Opponent, 3, 3},
                                           LevelCase{"TheDemoAfterCakoi", Asked::DemoAfterOpponent, 0, kDemoLevel},
                                           LevelCase{"TheDemoAfterCincaluk", Asked::DemoAfterOpponent, 3, kDemoLevel},
                                           LevelCase{"AmbuyatAfterTheDemo", Asked::OpponentAfterDemo, 1, 1}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace session
