// The ways of playing beyond the mouse, on the real window with real key events: the board
// that takes the keyboard and its cursor, the hint item and its key, the computer's last move
// marked on the board and told in the status line, two players at one board, in both
// languages.
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>

#include "session/handoff.h"
#include "session/stages.h"
#include "tests/window/play_fixture.h"
#include "window/boardmarks.h"

namespace windowtest {
namespace {

// Drives the window with key events and mouse gestures and checks the outcome in the game's state,
// in the status line's words and in what the front picture shows over the board picture. A test
// opens with begin(), since key() depends on an active window. The clock stands still, so
// playOutAnimation must await the computer's choice and step its animation to the end. A test that
// looks at the computer while it thinks calls holdThinking before the move that hands over the
// turn, and the next awaitReply or playOutAnimation lets go.
class PlayModesOnTheWindow : public PlayTest {
protected:
    TForm1& begin(Answer answer = Answer::English) {
        TForm1& w = startPlaying(answer);
        // Qt reports a focus widget only in an active window; without this key() would fall back
        // to the form and the board's own focus would go untested.
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go where a person's would, to whichever widget has the focus, so a test also
        // notices when the board has lost it.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, k, modifiers);
    }

    std::string status() { return form->statusLine->text().toStdString(); }

    // The arrows that bring the cursor to `cell`, nothing carried.
    void cursorTo(int cell) {
        // Columns are settled before rows: from row 11, column 6 to row 9, column 3 it sends Left
        // three times, then Up twice. Corner to corner of the 11 by 11 cells takes 20 steps, so
        // the limit of 30 only ends a walk whose cursor is stuck.
        for (int guard = 0; probe->game.cursorCell() != cell && guard < 30; ++guard) {
            const int at = probe->game.cursorCell();
            key(otak::columnOf(at) < otak::columnOf(cell)   ? Qt::Key_Right
                : otak::columnOf(at) > otak::columnOf(cell) ? Qt::Key_Left
                : otak::rowOf(at) < otak::rowOf(cell)       ? Qt::Key_Down
                                                            : Qt::Key_Up);
        }
        // A failed ASSERT leaves this helper only; the calling test is marked as failed but runs
        // on.
        ASSERT_EQ(probe->game.cursorCell(), cell);
    }

    // What the screen shows of the board around a point, against the board's own picture.
    bool markedOnScreen(int cell) {
        const QPoint p = pointOf(cell);
        const QRect r = markArea(p, probe->frontBitmap.rect());
        // Marks are drawn on the front picture alone, so any difference in this area counts as
        // one. A carried piece over the same area would count too.
        return probe->frontBitmap.copy(r) != probe->boardBitmap.copy(r);
    }
};

TEST_F(PlayModesOnTheWindow, TheBoardHasTheKeyboardAndItsCursorPlaysTheOpening) {
    TForm1& w = begin();
    EXPECT_EQ(QApplication::focusWidget(), w.BoardDisplay) << "the board has the keyboard from the start";
    EXPECT_EQ(w.BoardDisplay->focusPolicy(), Qt::StrongFocus) << "and Tab reaches it";
    EXPECT_FALSE(probe->game.cursorShown());
    // cellAt takes the row first: this is the cursor's starting cell, row 11, column 6, so one
    // Left must bring it to column 5 of the same row.
    const int start = otak::cellAt(11, 6);
    EXPECT_FALSE(markedOnScreen(start)) << "no ring before a board key";

    key(Qt::Key_Left);
    EXPECT_TRUE(markedOnScreen(otak::cellAt(11, 5))) << "the ring at the cursor";
    EXPECT_FALSE(markedOnScreen(start)) << "and not where it was";
    EXPECT_NE(status().find("arrow keys"), std::string::npos) << "the words give the keys: " << status();
    EXPECT_NE(w.BoardDisplay->accessibleDescription().indexOf("Column 5, row 11"), -1)
        << w.BoardDisplay->accessibleDescription().toStdString();
    EXPECT_NE(w.BoardDisplay->accessibleDescription().indexOf("piece"), -1) << "in the tooltip's words";

    cursorTo(otak::cellAt(9, 3));
    // Held before Return, because that key hands the turn over and the computer could otherwise
    // have finished by the time computerThinking is asked.
    holdThinking();
    key(Qt::Key_Return);
    EXPECT_EQ(probe->game.record().moveCount, 1) << "Return captured the column at the cursor";
    EXPECT_EQ(board()[otak::kasColumn + 1], 3);
    EXPECT_TRUE(probe->game.computerThinking());

    // The mouse takes over, and the words follow it.
    playOutAnimation();
    // The point lies 30 pixels right of the cell's centre; the press and release are there to take
    // the words away from the keys.
    press(pointOf(otak::cellAt(6, 6)) + QPoint(30, 0));
    release(pointOf(otak::cellAt(6, 6)) + QPoint(30, 0));
    EXPECT_EQ(status().find("arrow keys"), std::string::npos) << status();
}

TEST_F(PlayModesOnTheWindow, EscapePutsACarriedPieceBackAndTheMouseMixesIn) {
    TForm1& w = begin();
    playHumanMove(0);
    playOutAnimation();
    ASSERT_TRUE(session::isKasSelection(board()[otak::stage]));
    const session::MovePath path = session::movePath(board(), otak::movesOf(board()).entries[0]);
    // A copy of the whole position, so the comparison after Escape covers the stage and the side
    // to move as well as the cells.
    const otak::BoardState before = board();
    cursorTo(path.start);
    key(Qt::Key_Space);
    ASSERT_TRUE(probe->game.keysHold());
    // One arrow towards the target gets the carry under way, so Escape has to undo a piece already
    // moved, not just one picked up.
    key(otak::columnOf(path.target) > otak::columnOf(path.start) ? Qt::Key_Right : Qt::Key_Left);
    hover(pointOf(otak::cellAt(2, 2)));
    EXPECT_TRUE(probe->game.keysHold()) << "a pointer passing by leaves the carry alone";
    key(Qt::Key_Escape);
    EXPECT_FALSE(probe->game.playerHolds());
    EXPECT_EQ(board(), before);
    EXPECT_EQ(probe->game.cursorCell(), path.start);
    // The mouse plays the move the keys had begun.
    playHumanMove(firstOfKey(0));
    // The opening and the computer's answer made two; the carry that was put back must have added
    // none.
    EXPECT_EQ(probe->game.record().moveCount, 3);
    EXPECT_EQ(QApplication::focusWidget(), w.BoardDisplay);
}

TEST_F(PlayModesOnTheWindow, TheHintIsOfferedWhenItCanHelpAndLitUntilThePlayerActs) {
    TForm1& w = begin(Answer::Malay);
    EXPECT_EQ(w.PetunjukMenu->caption(), "Petunjuk");
    EXPECT_TRUE(w.PetunjukMenu->enabled());
    key(Qt::Key_H);
    // Checked before awaitReply, which completes the search and hands its result to the window.
    EXPECT_TRUE(probe->game.hintPending());
    EXPECT_EQ(status(), "Mencari petunjuk...");
    EXPECT_FALSE(w.PetunjukMenu->enabled()) << "one hint sought at a time";
    awaitReply();
    ASSERT_TRUE(probe->game.hint().shown());
    // rfind with position 0 tries the start of the text only, so this tests for a prefix.
    EXPECT_EQ(status().rfind("Petunjuk: makan lorong ", 0), 0u) << status();
    // Kept as a copy, since the game's own hint is cleared by the player's move and its cells are
    // needed afterwards.
    const session::ShownMove hint = probe->game.hint();
    EXPECT_TRUE(markedOnScreen(hint.captured[0])) << "the hint is lit on the board";
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        ASSERT_EQ(board()[otak::cells + cell], otak::unmarkedCode(board()[otak::cells + cell]))
            << "the hint is the board view's, not the cells'";
    }
    EXPECT_TRUE(w.PetunjukMenu->enabled()) << "it may be asked for again";

    // The player acts: the hint goes; the computer's turn greys the item.
    holdThinking();
    clickEntry(0);
    EXPECT_FALSE(probe->game.hint().shown());
    EXPECT_FALSE(markedOnScreen(hint.captured[0]));
    ASSERT_TRUE(probe->game.computerThinking());
    EXPECT_FALSE(w.PetunjukMenu->enabled());
    key(Qt::Key_H);
    EXPECT_FALSE(probe->game.hintPending()) << "refused as the item is greyed";
    // Lets go of the held search and plays the computer's move, which gives the turn back and the
    // item with it.
    playOutAnimation();
    EXPECT_TRUE(w.PetunjukMenu->enabled());

    w.DemoGame->action()->trigger();
    EXPECT_FALSE(w.PetunjukMenu->enabled()) << "not in the demo";
}

TEST_F(PlayModesOnTheWindow, TheComputersLastMoveIsMarkedAndToldUntilThePlayersPress) {
    TForm1& w = begin();
    QTest::mouseClick(w.computerPlayButton, Qt::LeftButton);
    // The choice is awaited before the animation phase is read, so the loop cannot end before the
    // move has begun.
    playOutAnimation();
    const session::ShownMove last = probe->game.lastMove();
    ASSERT_TRUE(last.shown());
    EXPECT_NE(status().find("Ambuyat captured column " + std::to_string(last.column)), std::string::npos) << status();
    // Both halves matter: the mark shows on the screen while the cell's code stays plain Empty, so
    // the rules never meet a mark.
    for (int k = 0; k < last.capturedCount; ++k) {
        EXPECT_TRUE(markedOnScreen(last.captured[k])) << "captured point " << last.captured[k];
        EXPECT_EQ(board()[otak::cells + last.captured[k]], otak::Empty) << "not in the cells";
    }
    hover(pointOf(otak::cellAt(9, 9)));
    EXPECT_TRUE(probe->game.lastMove().shown()) << "pointing is no press";
    press(pointOf(otak::cellAt(6, 6)) + QPoint(25, 3));
    EXPECT_FALSE(probe->game.lastMove().shown());
    EXPECT_FALSE(markedOnScreen(last.captured[0])) << "gone at the player's press";
    EXPECT_EQ(status().find("captured column"), std::string::npos);
}

// The words expected in one language. The turn and the two results are compared as prefixes of the
// status line, the titles in full.
struct TwoPlayerCase {
    Answer answer;
    const char* top;
    const char* bottom;
    const char* turn;
    const char* topWon;
    const char* bottomWon;
};

class TwoPlayersOnTheWindow : public PlayModesOnTheWindow, public ::testing::WithParamInterface<TwoPlayerCase> {};

TEST_P(TwoPlayersOnTheWindow, NameTheSidesAndScoreTheirGame) {
    const TwoPlayerCase c = GetParam();
    TForm1& w = begin(c.answer);
    w.DuaPemainMenu->action()->trigger();
    EXPECT_EQ(w.computerCard->title().toStdString(), c.top);
    EXPECT_EQ(w.humanCard->title().toStdString(), c.bottom);
    EXPECT_EQ(status().rfind(c.turn, 0), 0u) << status();
    // The fixed seed makes the random game repeat from run to run.
    std::mt19937 rng(4);
    int moves = 0;
    // HasFailure ends the loop because an ASSERT inside playHumanMove returns from that helper
    // only, and the game might then never advance.
    while (!session::isOver(board()[otak::stage]) && !HasFailure()) {
        ASSERT_LT(moves++, 300);
        ASSERT_FALSE(probe->game.computersTurn()) << "no computer between two players";
        const int count = otak::movesOf(board()).entryCount;
        playHumanMove(firstOfKey(std::uniform_int_distribution<int>(0, count - 1)(rng)));
        // The counter has already gone up, so this follows the fourth move: undo leaves three in
        // the record. From here on the counter runs one ahead of the record.
        if (moves == 4) {
            QTest::mouseClick(w.sintakButton, Qt::LeftButton);
            EXPECT_EQ(probe->game.record().moveCount, 3) << "one move of either side";
        }
    }
    const session::GameResult result = probe->game.scoreboard().lastResult;
    // Winner 0 is the top player, 1 the bottom one and -1 neither, in which case both cards must
    // show 0.
    const int topWins = result.winner == 0 ? 1 : 0, bottomWins = result.winner == 1 ? 1 : 0;
    const QString win = c.answer == Answer::Malay ? "Menang: " : "Win: ";
    EXPECT_EQ(w.computerWin->text(), win + QString::number(topWins)) << "the top player's card";
    EXPECT_EQ(w.humanWin->text(), win + QString::number(bottomWins));
    EXPECT_FALSE(w.mainLagiButton->isHidden());
    if (result.winner != -1) {
        EXPECT_EQ(status().rfind(result.winner == 0 ? c.topWon : c.bottomWon, 0), 0u) << status();
    }
    // Choosing a level brings the computer back as the opponent, and its name back to the top
    // card.
    w.Novice->action()->trigger();
    EXPECT_FALSE(probe->game.twoPlayers());
    EXPECT_EQ(w.computerCard->title(), "Ambuyat");
}

// The last argument names each case after its language, so a failure tells which one broke.
INSTANTIATE_TEST_SUITE_P(
    Languages, TwoPlayersOnTheWindow,
    ::testing::Values(TwoPlayerCase{Answer::English, "Top player", "Bottom player",
                                    "The bottom player's turn: ", "The top player won", "The bottom player won"},
                      TwoPlayerCase{Answer::Malay, "Pemain atas", "Pemain bawah",
                                    "Giliran pemain bawah: ", "Pemain atas menang", "Pemain bawah menang"}),
    [](const ::testing::TestParamInfo<TwoPlayerCase>& info) { return answerName(info.param.answer); });

}  // namespace
}  // namespace windowtest
