// The game's past as the record window browses it: past positions and moves rebuilt beside
// the live game (also while the computer thinks, which ThreadSanitizer watches), "Play from
// here" against the undos it stands for, and the review kept with the game.
#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gamefile.h"
#include "session/game.h"
#include "session/handoff.h"
#include "session/stages.h"
#include "tests/session/worker_watch.h"
#include "tests/support/game_probe.h"
#include "tests/support/random_play.h"
#include "tests/support/record_replay.h"

namespace session {
namespace {

// Random whole moves of both sides straight through the engine into the game's record, as if
// they had been played, until `moves` are made or the game ends; with a switch of the
// kas-selection mode before the move `switchAt`, so that the rebuilding meets one.
void playRandomly(Game& game, std::uint32_t seed, int moves, int switchAt = -1) {
    GameProbe probe(game);
    std::mt19937 rng(seed);
    while (probe.record.moveCount < moves && !isOver(game.stage())) {
        if (probe.record.moveCount == switchAt) game.setKasJump(1 - game.rules().kasJump);
        game.UnmarkAll();
        testboard::randomWholeMove(probe.gameBoard, probe.record, rng);
    }
}

int captured(const otak::BoardState& p, int side) { return p[otak::captured + side]; }

// ---- Rebuilding beside the live game --------------------------------------------------------

class PastOfAGame : public ::testing::TestWithParam<std::uint32_t> {};

// Every recorded move as the board shows it is what the record replays: its captures were
// pieces before it and are empty after it, worth what the mover's captures grew by, and a
// kas selection or a kas move leaves the mover's kas at its landing.
TEST_P(PastOfAGame, EveryMoveShownIsTheOneTheRecordReplays) {
    Game game;
    game.chooseOpponent(1);
    game.setComputerReplies(false);
    playRandomly(game, GetParam(), 200, 5);
    const int count = game.record().moveCount;
    ASSERT_GT(count, 6);
    otak::BoardState before, after;
    for (int k = 0; k < count; ++k) {
        ASSERT_TRUE(game.positionAfter(k, before));
        ASSERT_TRUE(game.positionAfter(k + 1, after));
        const ShownMove move = game.recordedMove(k);
        ASSERT_TRUE(move.shown()) << "move " << k;
        EXPECT_EQ(move.stage, before[otak::stage]);
        EXPECT_EQ(move.side, before[otak::sideToMove]);
        int worth = 0;
        for (int c = 0; c < move.capturedCount; ++c) {
            const int cell = move.captured[c];
            EXPECT_TRUE(otak::isPiece(before[otak::cells + cell])) << "move " << k << " cell " << cell;
            EXPECT_EQ(after[otak::cells + cell], otak::Empty) << "move " << k << " cell " << cell;
            worth += otak::pieceValue(before[otak::cells + cell]);
        }
        EXPECT_EQ(move.points, worth);
        EXPECT_EQ(move.points, captured(after, move.side) - captured(before, move.side)) << "move " << k;
        if (isOpening(move.stage)) {
            EXPECT_EQ(move.from, move.to);
            EXPECT_EQ(otak::columnOf(move.from), move.column);
        } else {
            EXPECT_EQ(after[otak::kasCell + move.side], move.to) << "move " << k;
            EXPECT_EQ(after[otak::cells + move.to], move.side == 0 ? otak::KasSide0 : otak::KasSide1);
        }
    }
    ASSERT_TRUE(game.positionAfter(count, after));
    EXPECT_EQ(testboard::recordMismatch(game.record(), after), "");
    EXPECT_FALSE(game.recordedMove(count).shown()) << "no move after the last";
    EXPECT_FALSE(game.recordedMove(-1).shown());
    EXPECT_FALSE(game.recordedMove(0, otak::kMoveListRoom).shown()) << "an ordinal the list does not have";
    // Any other entry of the list there, as a review's best move is shown.
    game.positionAfter(count - 1, before);
    for (int e = 0; e < otak::movesOf(before).entryCount; ++e) {
        EXPECT_EQ(game.recordedMove(count - 1, e).to, movePath(before, otak::movesOf(before).entries[e]).target);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PastOfAGame, ::testing::Values(3u, 17u, 40u));

// Browsing every past position and move while the computer chooses, held between its
// iterations and then searching: the game's position and record stand as they were, and the
// choice goes on to be taken.
TEST(BrowsingBeside, TheComputersChoiceChangesNeitherThePositionNorTheRecord) {
    otak::setCalendarSource(sessiontest::fixedCalendar);
    sessiontest::resetTestClock(false);
    otak::setClockSource(sessiontest::testClock);
    sessiontest::WorkerWatch watch(true);
    {
        Game game(&watch);
        game.setBudgetScale(0.01);
        game.chooseOpponent(1);
        game.setComputerReplies(false);
        // On to a kas move of the computer's with a few moves to choose from.
        std::mt19937 rng(11);
        GameProbe probe(game);
        auto computersKasMove = [&] {
            return game.stage() == otak::KasMove && game.position()[otak::sideToMove] == 0 &&
                   otak::movesOf(game.position()).entryCount >= 6 && probe.record.moveCount >= 8;
        };
        while (!computersKasMove()) {
            ASSERT_FALSE(isOver(game.stage()));
            testboard::randomWholeMove(probe.gameBoard, probe.record, rng);
        }
        game.setComputerReplies(true);
        game.handOff();
        ASSERT_TRUE(game.computerThinking());
        const otak::BoardState position = game.position();
        const otak::GameRecord record = game.record();
        watch.waitForATrace();

        otak::BoardState scratch;
        int browsed = 0;
        auto browseEvery = [&] {
            for (int k = 0; k <= game.record().moveCount; ++k) {
                EXPECT_TRUE(game.positionAfter(k, scratch));
                (void)game.recordedMove(k);
                (void)game.recordedMove(k, 0);
                ++browsed;
            }
        };
        browseEvery();
        watch.release();
        while (!watch.anyMade() && !::testing::Test::HasFailure()) browseEvery();
        EXPECT_GT(browsed, game.record().moveCount);
        EXPECT_TRUE(game.position() == position);
        EXPECT_TRUE(otak::sameGame(game.record(), record));
        EXPECT_TRUE(game.computerThinking()) << "its choice waits to be taken";
        EXPECT_NE(game.awaitChoice(), NothingChanged);
        EXPECT_EQ(otak::movesOf(game.position()).entryCount, 1);
    }
    otak::setClockSource(nullptr);
    otak::setCalendarSource(nullptr);
    sessiontest::resetTestClock(false);
}

// ---- Play from here ---------------------------------------------------------------------------

struct TakeBackCase {
    const char* name;
    bool twoPlayers;  // else against the computer, whose replies are made by the engine here
    bool ended;       // the game played to its end and settled first
    std::uint32_t seed;
};

void PrintTo(const TakeBackCase& c, std::ostream* out) { *out << c.name; }

class PlayFromHere : public ::testing::TestWithParam<TakeBackCase> {
protected:
    // The same game in both: one is undone, the other taken back.
    void prepare(Game& game) {
        const TakeBackCase c = GetParam();
        if (c.twoPlayers) {
            game.startTwoPlayers();
        } else {
            game.chooseOpponent(1);
            game.setComputerReplies(false);  // the engine makes the computer's moves
        }
        playRandomly(game, c.seed, c.ended ? 200 : 24, 3);
        if (!c.ended) {
            // The player's turn, as an undo against the computer starts from.
            GameProbe probe(game);
            std::mt19937 rng(c.seed + 1);
            while (game.position()[otak::sideToMove] != 1 && !c.twoPlayers) {
                testboard::randomWholeMove(probe.gameBoard, probe.record, rng);
            }
        }
        game.refreshScore();
        game.setComputerReplies(true);
    }
};

// Each undo's position, record and score, reached in one step by Play from here: what an
// undo leaves is the game taken back to that many moves.
TEST_P(PlayFromHere, EqualsUndoingToThatMove) {
    Game undone, taken;
    prepare(undone);
    prepare(taken);
    ASSERT_TRUE(undone.position() == taken.position());
    ASSERT_GT(undone.record().moveCount, 4);
    if (GetParam().ended) {
        ASSERT_EQ(taken.stage(), otak::Scored);
    }
    while (undone.record().moveCount > 0) {
        const Changes undoing = undone.undo();
        if (undoing & GameStarted) break;
        Game again;
        prepare(again);
        const Changes changes = again.takeBackTo(undone.record().moveCount);
        EXPECT_TRUE(changes & BoardChanged);
        EXPECT_TRUE(changes & Undone);
        EXPECT_TRUE(again.position() == undone.position()) << "after " << undone.record().moveCount << " moves";
        EXPECT_TRUE(otak::sameGame(again.record(), undone.record()));
        EXPECT_EQ(testboard::recordMismatch(again.record(), again.position()), "");
        const Scoreboard& a = again.scoreboard();
        const Scoreboard& u = undone.scoreboard();
        EXPECT_EQ(a.computerWins, u.computerWins);
        EXPECT_EQ(a.humanWins, u.humanWins);
        EXPECT_EQ(a.computerTotal, u.computerTotal);
        EXPECT_EQ(a.humanTotal, u.humanTotal);
        EXPECT_EQ(a.sintakCount, 1) << "one take back";
        EXPECT_FALSE(again.computerThinking()) << "the player's turn, as after an undo";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayFromHere,
                         ::testing::Values(TakeBackCase{"TwoPlayers", true, false, 5},
                                           TakeBackCase{"TwoPlayersEnded", true, true, 8},
                                           TakeBackCase{"AgainstTheComputer", false, false, 13},
                                           TakeBackCase{"AgainstTheComputerEnded", false, true, 21}),
                         [](const auto& info) { return std::string(info.param.name); });

class TakeBack : public ::testing::Test {
protected:
    void SetUp() override {
        game.setBudgetScale(0.01);
        game.chooseOpponent(1);
        game.setComputerReplies(false);
        playRandomly(game, 29, 12);
        game.setComputerReplies(true);
    }
    void TearDown() override { game.stopThinking(); }
    Game game;
};

// Taken back to a position where the computer is to move, the game goes on there: the
// computer chooses, as after any move of the player's.
TEST_F(TakeBack, ToTheComputersMoveStartsItsChoice) {
    int k = 0;
    otak::BoardState p;
    for (k = game.record().moveCount - 1; k > 0; --k) {
        game.positionAfter(k, p);
        if (p[otak::sideToMove] == 0 && startsAMove(p[otak::stage])) break;
    }
    ASSERT_GT(k, 0);
    const Changes changes = game.takeBackTo(k);
    EXPECT_TRUE(changes & ThinkingChanged);
    EXPECT_TRUE(game.computerThinking());
    EXPECT_EQ(game.record().moveCount, k);
    game.awaitChoice();
    EXPECT_EQ(otak::movesOf(game.position()).entryCount, 1) << "its choice arrived on the position taken back";
}

TEST_F(TakeBack, ToTheStartIsAFreshGame) {
    const Changes changes = game.takeBackTo(0);
    EXPECT_TRUE(changes & GameStarted);
    EXPECT_EQ(game.record().moveCount, 0);
    EXPECT_EQ(game.stage(), otak::OpeningFirst);
    EXPECT_EQ(game.position()[otak::sideToMove], 1);
    EXPECT_FALSE(game.computerThinking());
}

// Nothing to take back, or no game to take back in: the game stands as it was.
TEST_F(TakeBack, ChangesNothingAtTheLastMoveInTheDemoOrBeforeAnyGame) {
    const otak::BoardState before = game.position();
    EXPECT_EQ(game.takeBackTo(game.record().moveCount), NothingChanged);
    EXPECT_EQ(game.takeBackTo(game.record().moveCount + 5), NothingChanged);
    EXPECT_TRUE(game.position() == before);
    EXPECT_EQ(game.scoreboard().sintakCount, 0);

    game.startDemo();
    game.stopThinking();
    playRandomly(game, 3, 6);
    EXPECT_EQ(game.takeBackTo(2), NothingChanged);
    EXPECT_EQ(game.record().moveCount, 6);

    Game fresh;
    EXPECT_EQ(fresh.takeBackTo(0), NothingChanged);
}

// A move half made (a choice among its captures pending) is taken back with the rest, even at
// the last recorded move.
TEST_F(TakeBack, AMoveHalfMadeGoesBackAtTheLastRecordedMove) {
    GameProbe probe(game);
    game.setComputerReplies(false);
    std::mt19937 rng(2);
    for (int tries = 0; tries < 2000 && !isChoice(game.stage()); ++tries) {
        if (isOver(game.stage())) {
            game.startTwoPlayers();
            continue;
        }
        // A move with alternatives stops in its choice stage; any other is played whole.
        const otak::MoveList& list = otak::movesOf(game.position());
        int withChoice = -1;
        for (int e = 0; e < list.entryCount && withChoice < 0; ++e) {
            if (otak::countAlternatives(game.position(), e) > 1) withChoice = e;
        }
        if (withChoice >= 0 && isKasDrag(game.stage())) {
            while (withChoice > 0 && list.entries[withChoice - 1].key == list.entries[withChoice].key) --withChoice;
            otak::playMove(probe.record, probe.gameBoard, withChoice);
        } else {
            testboard::randomWholeMove(probe.gameBoard, probe.record, rng);
        }
    }
    ASSERT_TRUE(isChoice(game.stage()));
    const int moves = game.record().moveCount;
    otak::BoardState expected;
    game.positionAfter(moves, expected);
    EXPECT_NE(game.takeBackTo(moves), NothingChanged);
    EXPECT_TRUE(game.position() == expected);
    EXPECT_EQ(game.record().moveCount, moves);
}

// ---- The review kept with the game -------------------------------------------------------

TEST_F(TakeBack, AReviewIsKeptWhileTheRecordIsTheOneReviewed) {
    std::vector<otak::MoveReview> review(game.record().moveCount);
    for (int k = 0; k < int(review.size()); ++k) review[k] = {4, k, k + 1, 0};
    game.setReview(game.record(), review);
    ASSERT_EQ(game.review().size(), review.size());
    EXPECT_EQ(game.review()[3].played, 3);

    // Browsing keeps it.
    otak::BoardState scratch;
    game.positionAfter(2, scratch);
    EXPECT_EQ(game.review().size(), review.size());

    // One per move or none: a review of part of the game is not this game's.
    game.setReview(game.record(), std::vector<otak::MoveReview>(review.begin(), review.end() - 1));
    EXPECT_TRUE(game.review().empty());

    game.setReview(game.record(), review);
    game.takeBackTo(game.record().moveCount - 2);
    EXPECT_TRUE(game.review().empty()) << "the record reviewed is not the game's any more";

    otak::GameRecord other = game.record();
    game.setReview(other, std::vector<otak::MoveReview>(other.moveCount));
    EXPECT_FALSE(game.review().empty());
    game.startGame(false);
    EXPECT_TRUE(game.review().empty()) << "a new game";
}

}  // namespace
}  // namespace session
