// The ways of playing a game beyond the mouse against the computer, driven headless: the
// board's keys, a hint from the strongest search, the computer's last move as shown, and two
// people at one board.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/check.h"
#include "engine/clock.h"
#include "engine/execute.h"
#include "engine/record.h"
#include "opponent/choice.h"
#include "opponent/hint.h"
#include "opponent/search.h"
#include "session/game.h"
#include "session/gesture.h"
#include "session/handoff.h"
#include "session/stages.h"
#include "tests/session/game_fixture.h"
#include "tests/support/record_replay.h"

namespace session {
namespace {

class PlayModes : public GameFixture {
protected:
    // The arrows that bring the cursor, carrying nothing, to `cell`.
    void cursorTo(int cell) {
        while (otak::columnOf(game.cursorCell()) < otak::columnOf(cell)) game.moveCursor(Direction::Right);
        while (otak::columnOf(game.cursorCell()) > otak::columnOf(cell)) game.moveCursor(Direction::Left);
        while (otak::rowOf(game.cursorCell()) < otak::rowOf(cell)) game.moveCursor(Direction::Down);
        while (otak::rowOf(game.cursorCell()) > otak::rowOf(cell)) game.moveCursor(Direction::Up);
        ASSERT_EQ(game.cursorCell(), cell);
    }

    // Carries what the keys hold, one arrow at a time, to `cell` in its line.
    void carryTo(int cell) {
        for (int guard = 0; game.cursorCell() != cell; ++guard) {
            ASSERT_LT(guard, 12) << "the carry never gets there";
            const int at = game.cursorCell();
            const Direction d = otak::rowOf(cell) == otak::rowOf(at)
                                    ? (otak::columnOf(cell) > otak::columnOf(at) ? Direction::Right : Direction::Left)
                                    : (otak::rowOf(cell) > otak::rowOf(at) ? Direction::Down : Direction::Up);
            game.moveCursor(d);
            ASSERT_NE(game.cursorCell(), at) << "the carry was refused on its way";
        }
    }

    // Plays entry `e` of the list by keys alone, the choice among alternatives included.
    void playByKeys(int e) {
        const std::int32_t stage = game.stage();
        if (isKasDrag(stage)) {
            const otak::MoveEntry entry = list().entries[e];
            const MovePath path = movePath(game.position(), entry);
            // The first entry of the key is the one a carry designates; its alternatives follow.
            int first = e;
            while (first > 0 && list().entries[first - 1].key == entry.key) --first;
            cursorTo(path.start);
            game.cursorAct();
            ASSERT_TRUE(game.keysHold());
            carryTo(path.target);
            game.cursorAct();
            if (isChoice(game.stage())) {
                const int cell = designatingCell(e - first);
                ASSERT_NE(cell, -1);
                cursorTo(cell);
                game.cursorAct();
            }
            return;
        }
        const int cell = designatingCell(e);
        ASSERT_NE(cell, -1);
        cursorTo(cell);
        game.cursorAct();
    }

    int randomEntry(std::mt19937& rng) const {
        return std::uniform_int_distribution<int>(0, list().entryCount - 1)(rng);
    }
};

// ---- Keys ----------------------------------------------------------------------------------

TEST_F(PlayModes, TheCursorStartsAtTheBackRowsCentreAndStaysOnTheBoard) {
    game.chooseOpponent(1);
    EXPECT_EQ(game.cursorCell(), otak::cellAt(11, 6));
    EXPECT_FALSE(game.cursorShown()) << "shown once a board key is pressed";
    game.moveCursor(Direction::Down);
    EXPECT_TRUE(game.cursorShown());
    EXPECT_TRUE(game.keysUsedLast());
    EXPECT_EQ(game.cursorCell(), otak::cellAt(11, 6)) << "row 11 is the last";
    for (int i = 0; i < 15; ++i) game.moveCursor(Direction::Left);
    EXPECT_EQ(game.cursorCell(), otak::cellAt(11, 1));
    for (int i = 0; i < 15; ++i) game.moveCursor(Direction::Up);
    EXPECT_EQ(game.cursorCell(), otak::cellAt(1, 1));
    game.pointerUsed();
    EXPECT_FALSE(game.keysUsedLast());
}

TEST_F(PlayModes, ReturnInTheOpeningCapturesTheColumnAtTheCursor) {
    game.chooseOpponent(1);
    cursorTo(otak::cellAt(9, 4));
    game.cursorAct();
    ASSERT_EQ(game.record().moveCount, 1);
    EXPECT_EQ(game.position()[otak::kasColumn + 1], 4);
}

// Where the keys may carry a piece or the kas: where a drag could put it down, and nowhere
// else; Escape puts it back and the cursor with it.
TEST_F(PlayModes, TheKeysCarryOnlyWhereADragCould) {
    game.chooseOpponent(1);
    game.setTimeMark(now);
    std::mt19937 rng(21);
    // Both openings, the player's by keys.
    playByKeys(randomEntry(rng));
    computerMoves();
    ASSERT_TRUE(isKasSelection(game.stage()));
    const otak::MoveEntry entry = list().entries[0];
    const MovePath path = movePath(game.position(), entry);
    cursorTo(path.start);
    const std::int32_t code = game.position()[otak::cells + path.start];
    game.cursorAct();
    ASSERT_TRUE(game.keysHold());
    const int before = game.cursorCell();
    game.moveCursor(Direction::Up);
    game.moveCursor(Direction::Down);
    EXPECT_EQ(game.cursorCell(), before) << "a piece goes sideways only";
    const Direction away =
        otak::columnOf(path.target) > otak::columnOf(path.start) ? Direction::Left : Direction::Right;
    game.moveCursor(away);
    EXPECT_EQ(game.cursorCell(), before) << "and only towards the empty column";
    carryTo(path.target);
    EXPECT_TRUE(game.playerOverLanding()) << "its captures are lit as in a drag";
    game.moveTo({3, 3});
    EXPECT_EQ(game.cursorCell(), path.target) << "the pointer's moves leave a carry by keys alone";
    EXPECT_TRUE(game.playerOverLanding());
    game.cursorCancel();
    EXPECT_FALSE(game.playerHolds());
    EXPECT_EQ(game.position()[otak::cells + path.start], code) << "back in its cell";
    EXPECT_EQ(game.cursorCell(), path.start) << "the cursor with it";
    EXPECT_EQ(game.record().moveCount, 2);

    // The kas move: along its lines over empty points only.
    while (game.stage() != otak::KasMove || game.position()[otak::sideToMove] != 1) {
        ASSERT_FALSE(isOver(game.stage()));
        if (game.computersTurn()) {
            computerMoves();
        } else {
            playByKeys(randomEntry(rng));
        }
    }
    const int kas = game.position()[otak::kasCell + 1];
    cursorTo(kas);
    game.cursorAct();
    ASSERT_TRUE(game.keysHold());
    for (Direction d : {Direction::Left, Direction::Right, Direction::Up, Direction::Down}) {
        // As far as the keys go in one direction, then back.
        int steps = 0;
        while (true) {
            const int at = game.cursorCell();
            game.moveCursor(d);
            if (game.cursorCell() == at) break;
            ++steps;
            ASSERT_EQ(otak::unmarkedCode(game.position()[otak::cells + game.cursorCell()]), otak::Empty);
        }
        const int next = game.cursorCell() + (d == Direction::Left    ? -1
                                              : d == Direction::Right ? 1
                                              : d == Direction::Up    ? -otak::kRowWidth
                                                                      : otak::kRowWidth);
        const int row = otak::rowOf(next), column = otak::columnOf(next);
        const bool inside = row >= 1 && row <= 11 && column >= 1 && column <= 11;
        EXPECT_TRUE(!inside || otak::unmarkedCode(game.position()[otak::cells + next]) != otak::Empty)
            << "the carry stopped before an empty point";
        carryTo(kas);
        if (steps > 0) {
            game.moveCursor(d);
            const Direction across = d == Direction::Left || d == Direction::Right ? Direction::Up : Direction::Left;
            const int along = game.cursorCell();
            game.moveCursor(across);
            EXPECT_EQ(game.cursorCell(), along) << "off its lines it cannot go";
            carryTo(kas);
        }
    }
    game.cursorCancel();
    EXPECT_EQ(otak::unmarkedCode(game.position()[otak::cells + kas]), 1);
}

// A whole game by keys against each opponent: every move the keys make leaves the position
// the same move by mouse leaves. Each of the player's moves is made by mouse first, taken
// back, and made again by keys; the computer then answers the keys' move.
class KeysAgainst : public PlayModes, public ::testing::WithParamInterface<int> {};

TEST_P(KeysAgainst, AWholeGameByKeysIsTheGameByMouse) {
    const int level = GetParam();
    std::mt19937 rng(level);
    game.chooseOpponent(level);
    game.setTimeMark(now);
    auto byMouse = [&](int e) {
        const std::int32_t stage = game.stage();
        if (isKasDrag(stage)) {
            const MovePath path = movePath(game.position(), list().entries[e]);
            int first = e;
            while (first > 0 && list().entries[first - 1].key == list().entries[e].key) --first;
            game.press(game.CellToPixel(path.start));
            game.moveTo(game.CellToPixel(path.target));
            game.release();
            if (isChoice(game.stage())) {
                game.moveTo(game.CellToPixel(designatingCell(e - first)));
                game.click();
            }
            return;
        }
        game.moveTo(game.CellToPixel(designatingCell(e)));
        game.click();
    };
    int moves = 0;
    bool escaped = false;
    while (!isOver(game.stage()) && !HasFailure()) {
        ASSERT_LT(moves++, 200);
        if (game.computersTurn()) {
            computerMoves();
            continue;
        }
        const otak::BoardState before = game.position();
        const int e = randomEntry(rng);
        byMouse(e);
        const otak::BoardState mouse = game.position();
        const int logged = game.record().moveCount;
        game.undo();
        ASSERT_EQ(game.position(), before) << "taken back";
        if (!escaped && game.stage() == otak::KasMove) {
            // A carry by keys put back with Escape changes nothing.
            cursorTo(game.position()[otak::kasCell + 1]);
            game.cursorAct();
            game.moveCursor(Direction::Up);
            game.moveCursor(Direction::Left);
            game.cursorCancel();
            ASSERT_EQ(game.position(), before);
            escaped = true;
        }
        playByKeys(e);
        ASSERT_EQ(game.position(), mouse) << "move " << moves << " at stage " << before[otak::stage];
        ASSERT_EQ(game.record().moveCount, logged);
    }
    EXPECT_TRUE(escaped);
    EXPECT_EQ(game.stage(), otak::Scored);
}

INSTANTIATE_TEST_SUITE_P(Levels, KeysAgainst, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(personaName(info.param));
                         });

// ---- Hints ---------------------------------------------------------------------------------

TEST_F(PlayModes, AHintIsTheStrongestSearchsBestMoveAndCounts) {
    game.setBudgetScale(0.1);  // a tenth of a second: deep enough to finish an iteration
    game.chooseOpponent(0);
    game.setTimeMark(now);
    std::mt19937 rng(5);
    int hints = 0, searched = 0;
    for (int moves = 0; moves < 12 && !isOver(game.stage()); ++moves) {
        if (game.computersTurn()) {
            EXPECT_FALSE(game.hintAvailable()) << "not in the computer's turn";
            EXPECT_EQ(game.askHint(), NothingChanged);
            computerMoves();
            continue;
        }
        ASSERT_TRUE(game.hintAvailable());
        game.askHint();
        ++hints;
        EXPECT_TRUE(game.hintPending());
        EXPECT_FALSE(game.hintAvailable()) << "one at a time";
        game.awaitChoice();
        ASSERT_TRUE(game.hint().shown());
        EXPECT_EQ(game.hintsUsed(), hints);

        // The same search at the depth the hint finished, by a search of the test's own on an
        // unlit copy. A worker that a busy machine kept from finishing even one iteration in
        // time gives the first move listed.
        otak::BoardState copy = game.position();
        for (int cell = 0; cell < otak::kCellCount; ++cell) {
            copy[otak::cells + cell] = otak::unmarkedCode(copy[otak::cells + cell]);
        }
        otak::MoveEntry want = list().entries[0];
        if (game.hintDepth() > 0) {
            ++searched;
            otak::Search search;
            const otak::BestMove best = otak::findBestMove(search, copy, 1000000, game.hintDepth());
            ASSERT_GE(best.index, 0);
            want = best.entry;
        }
        const ShownMove& hint = game.hint();
        ASSERT_EQ(hint.capturedCount, want.cellCount) << "stage " << game.stage();
        for (int k = 0; k < want.cellCount; ++k) EXPECT_EQ(hint.captured[k], want.cells[k]);
        if (!isChoice(game.stage())) {
            EXPECT_EQ(hint.to, movePath(game.position(), want).target);
        }

        // The player's press ends the hint; the move is then played.
        playByKeys(randomEntry(rng));
        EXPECT_FALSE(game.hint().shown());
    }
    EXPECT_GT(searched, 0) << "no hint came from a finished iteration";
    game.startDemo();
    EXPECT_FALSE(game.hintAvailable()) << "not in the demo";
    EXPECT_EQ(game.askHint(), NothingChanged);
    EXPECT_EQ(game.hintsUsed(), 0) << "counted for each game";
}

TEST_F(PlayModes, APressWhileTheHintIsSoughtStopsItAndTheGameGoesOn) {
    game.chooseOpponent(1);
    game.setTimeMark(now);
    game.askHint();
    ASSERT_TRUE(game.hintPending());
    EXPECT_FALSE(game.computerThinking()) << "a hint is not the computer's turn";
    playByKeys(0);
    EXPECT_FALSE(game.hintPending());
    EXPECT_FALSE(game.hint().shown());
    EXPECT_TRUE(game.computerThinking()) << "the player's move was handed on";
    computerMoves();
    EXPECT_EQ(game.record().moveCount, 2);
}

TEST_F(PlayModes, AHintWhileTheHighlightLightsAColumnSearchesThePositionUnlit) {
    game.chooseOpponent(1);
    game.setTimeMark(now);
    ASSERT_TRUE(isOpening(game.stage()));
    // The pointer rests on a column, and the heartbeat lights it in the game position's codes.
    game.moveTo(game.CellToPixel(movePath(game.position(), list().entries[0]).start));
    step();
    int lit = 0;
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        const std::int32_t code = game.position()[otak::cells + cell];
        lit += code != otak::unmarkedCode(code);
    }
    ASSERT_EQ(lit, 5) << "the column under the pointer is lit";
    const otak::BoardState shown = game.position();

    ASSERT_TRUE(game.hintAvailable());
    game.askHint();
    game.awaitChoice();
    ASSERT_TRUE(game.hint().shown());
    EXPECT_EQ(game.hint().capturedCount, 5) << "a whole column";
    EXPECT_TRUE(game.position() == shown) << "the board stays as it was shown, lit column and all";
}

// The hint asked for between the press and the release that makes the move. Its search once
// ran on while the move was made, under a process-wide searching flag that left the move
// unlogged and unfollowed by the next list; and the computer's search was then taken for the
// hint's, so the player could go on clicking the computer's columns.
TEST_F(PlayModes, AHintAskedDuringTheMovesPressGivesWayToTheComputersTurn) {
    game.setBudgetScale(1.0);  // the hint's whole second: it is still searching at the release
    game.chooseOpponent(1);
    game.setTimeMark(now);
    ASSERT_TRUE(isOpening(game.stage()));
    const Point column = game.CellToPixel(movePath(game.position(), list().entries[0]).start);
    game.press(column);
    game.moveTo(column);
    step();
    ASSERT_TRUE(game.hintAvailable());
    game.askHint();
    // The worker well inside the hint's search (a second long) before the release comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    game.release();
    game.click();
    ASSERT_EQ(game.record().moveCount, 1) << "the column was taken, and logged";
    EXPECT_FALSE(game.hintPending());
    EXPECT_FALSE(game.hint().shown());
    EXPECT_TRUE(game.computerThinking()) << "the computer's turn";
    EXPECT_TRUE(game.ignoresPlayer());

    const Point theirs = game.CellToPixel(movePath(game.position(), list().entries[0]).start);
    game.press(theirs);
    game.moveTo(theirs);
    game.release();
    game.click();
    EXPECT_EQ(game.record().moveCount, 1) << "the player cannot take the computer's column";

    game.awaitChoice();
    computerMoves();
    EXPECT_EQ(game.record().moveCount, 2);
    EXPECT_EQ(otak::checkPosition(game.position()), nullptr);
    EXPECT_FALSE(game.computersTurn());
}

// "Computer first" with the computer's replies switched off: the player opens for the top
// side. The columns offered must be the top side's (they were the bottom's, and taking one
// emptied the bottom's column, whose opening list then ran off the board).
TEST_F(PlayModes, ComputerFirstWithoutRepliesOffersTheTopSidesColumns) {
    game.chooseOpponent(3);
    game.setComputerReplies(false);
    game.setTimeMark(now);
    game.computerFirst();
    ASSERT_FALSE(game.computerThinking()) << "the computer does not reply";
    ASSERT_EQ(game.position()[otak::sideToMove], 0);
    ASSERT_GT(list().entryCount, 0);
    for (int e = 0; e < list().entryCount; ++e) {
        for (int k = 0; k < list().entries[e].cellCount; ++k) {
            EXPECT_LE(otak::rowOf(list().entries[e].cells[k]), 5) << "entry " << e << " is the top side's";
        }
    }
    const Point column = game.CellToPixel(movePath(game.position(), list().entries[2]).start);
    game.press(column);
    game.moveTo(column);
    game.release();
    game.click();
    EXPECT_EQ(game.record().moveCount, 1);
    EXPECT_EQ(otak::checkPosition(game.position()), nullptr);
    EXPECT_EQ(testboard::recordMismatch(game.record(), game.position()), "");
}

TEST_F(PlayModes, AHintAtACaptureChoiceIsOneOfItsAlternatives) {
    game.chooseOpponent(0);
    game.setComputerReplies(false);  // the player moves both sides: a choice comes sooner
    std::mt19937 rng(3);
    // Moves by keys until one with alternative captures can be made; it is made up to the choice.
    for (int moves = 0; !isChoice(game.stage()); ++moves) {
        ASSERT_LT(moves, 1000) << "no capture choice came";
        if (isOver(game.stage())) {
            game.startGame(false);
            continue;
        }
        int withAlternatives = -1;
        for (int e = 0; isKasDrag(game.stage()) && e < list().entryCount && withAlternatives == -1; ++e) {
            if (otak::countAlternatives(game.position(), e) > 1) withAlternatives = e;
        }
        if (withAlternatives == -1) {
            playByKeys(randomEntry(rng));
            continue;
        }
        const MovePath path = movePath(game.position(), list().entries[withAlternatives]);
        cursorTo(path.start);
        game.cursorAct();
        carryTo(path.target);
        game.cursorAct();
    }
    ASSERT_TRUE(game.hintAvailable());
    game.askHint();
    game.awaitChoice();
    ASSERT_TRUE(game.hint().shown()) << "a choice always has a best capture";
    bool alternative = false;
    for (int e = 0; e < list().entryCount; ++e) {
        const otak::MoveEntry& entry = list().entries[e];
        bool same = entry.cellCount == game.hint().capturedCount;
        for (int k = 0; same && k < entry.cellCount; ++k) same = entry.cells[k] == game.hint().captured[k];
        alternative |= same;
    }
    EXPECT_TRUE(alternative) << "the hint lights one of the captures to choose from";
}

// ---- The last move -------------------------------------------------------------------------

TEST_F(PlayModes, TheComputersLastMoveIsShownAtEveryStageUntilThePlayersPress) {
    game.chooseOpponent(2);
    game.setTimeMark(now);
    std::mt19937 rng(8);
    game.computerFirst();
    bool seen[3] = {false, false, false};  // opening, kas selection, kas move
    while (!isOver(game.stage())) {
        if (!game.computersTurn()) {
            playByKeys(randomEntry(rng));
            continue;
        }
        const std::int32_t stage = game.stage();
        const int logged = game.record().moveCount;
        game.awaitChoice();
        const otak::MoveEntry chosen = list().entries[0];
        const MovePath path = movePath(game.position(), chosen);
        int points = 0;
        for (int k = 0; k < chosen.cellCount; ++k) {
            points += otak::pieceValue(otak::unmarkedCode(game.position()[otak::cells + chosen.cells[k]]));
        }
        while (game.animPhase() != 0) step();
        if (game.record().moveCount != logged + 1) continue;  // a choice among captures waits
        const ShownMove& last = game.lastMove();
        ASSERT_TRUE(last.shown());
        EXPECT_EQ(last.stage, stage);
        EXPECT_EQ(last.from, path.start);
        EXPECT_EQ(last.to, path.target);
        EXPECT_EQ(last.points, points);
        ASSERT_EQ(last.capturedCount, chosen.cellCount);
        for (int k = 0; k < chosen.cellCount; ++k) {
            EXPECT_EQ(last.captured[k], chosen.cells[k]);
            EXPECT_EQ(game.position()[otak::cells + chosen.cells[k]], otak::Empty) << "the marks are not in the cells";
        }
        seen[isOpening(stage) ? 0 : isKasSelection(stage) ? 1 : 2] = true;
        if (isOver(game.stage())) break;
        game.moveCursor(Direction::Left);
        EXPECT_TRUE(game.lastMove().shown()) << "the cursor's move is no press";
        game.press({3, 3});
        EXPECT_FALSE(game.lastMove().shown()) << "gone at the player's press";
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// ---- Two players ---------------------------------------------------------------------------

TEST_F(PlayModes, TwoPlayersPlayBothSidesAndTheScoreGoesToTheRightSide) {
    game.startTwoPlayers();
    EXPECT_TRUE(game.twoPlayers());
    EXPECT_FALSE(game.computerReplies());
    std::mt19937 rng(33);
    int moves = 0;
    bool undone = false;
    while (!isOver(game.stage())) {
        ASSERT_LT(moves++, 300);
        ASSERT_FALSE(game.computersTurn()) << "the computer never plays";
        const int side = game.position()[otak::sideToMove];
        EXPECT_TRUE(game.hintAvailable()) << "either player may ask for a hint";
        playByKeys(randomEntry(rng));
        if (!undone && game.record().moveCount == 5) {
            // One move of either side is taken back at a time.
            game.undo();
            EXPECT_EQ(game.record().moveCount, 4);
            EXPECT_EQ(game.position()[otak::sideToMove], side);
            game.undo();
            EXPECT_EQ(game.record().moveCount, 3);
            EXPECT_NE(game.position()[otak::sideToMove], side);
            EXPECT_EQ(game.scoreboard().sintakCount, 2);
            undone = true;
        }
    }
    EXPECT_TRUE(undone);
    ASSERT_EQ(game.stage(), otak::Scored);
    const GameResult& result = game.scoreboard().lastResult;
    EXPECT_EQ(game.scoreboard().computerWins, result.winner == 0 ? 1 : 0) << "the top player's";
    EXPECT_EQ(game.scoreboard().humanWins, result.winner == 1 ? 1 : 0) << "the bottom player's";
    EXPECT_EQ(game.scoreboard().computerTotal, result.points[0]);

    game.playAgain();
    EXPECT_TRUE(game.twoPlayers()) << "the next game is theirs too";
    game.chooseOpponent(1);
    EXPECT_FALSE(game.twoPlayers()) << "an opponent chosen again: the computer replies";
    EXPECT_TRUE(game.computerReplies());
}

}  // namespace
}  // namespace session
