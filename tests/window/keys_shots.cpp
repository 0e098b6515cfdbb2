#include "tests/window/keys_shots.h"

#include <QApplication>
#include <QTest>

#include "session/handoff.h"
#include "session/stages.h"
#include "tests/support/form_probe.h"
#include "window/gui.h"

namespace {

void press(TForm1& form, Qt::Key key) { QTest::keyClick(form.BoardDisplay, key); }

// The arrows that bring the cursor, nothing carried, to `cell`.
void cursorTo(TForm1& form, TForm1Probe& probe, int cell) {
    for (int guard = 0; probe.game.cursorCell() != cell && guard < 30; ++guard) {
        const int at = probe.game.cursorCell();
        press(form, otak::columnOf(at) < otak::columnOf(cell)   ? Qt::Key_Right
                    : otak::columnOf(at) > otak::columnOf(cell) ? Qt::Key_Left
                    : otak::rowOf(at) < otak::rowOf(cell)       ? Qt::Key_Down
                                                                : Qt::Key_Up);
    }
}

// Until the computer has played and the player is to move, or the game is over.
void waitForThePlayer(TForm1Probe& probe) {
    (void)QTest::qWaitFor(
        [&] {
            const otak::BoardState& board = probe.inGame.gameBoard;
            return session::isOver(board[otak::stage]) || (board[otak::sideToMove] == 1 && !probe.game.computersTurn());
        },
        20000);
}

// Plays entry `e` of the player's list by keys, to where a choice would wait.
void playByKeys(TForm1& form, TForm1Probe& probe, int e) {
    const otak::BoardState& board = probe.inGame.gameBoard;
    const otak::MoveEntry entry = otak::movesOf(board).entries[e];
    if (session::isKasDrag(board[otak::stage])) {
        const session::MovePath path = session::movePath(board, entry);
        cursorTo(form, probe, path.start);
        press(form, Qt::Key_Return);
        for (int guard = 0; probe.game.cursorCell() != path.target && guard < 12; ++guard) {
            const int at = probe.game.cursorCell();
            press(form, otak::rowOf(path.target) == otak::rowOf(at)
                            ? (otak::columnOf(path.target) > otak::columnOf(at) ? Qt::Key_Right : Qt::Key_Left)
                            : (otak::rowOf(path.target) > otak::rowOf(at) ? Qt::Key_Down : Qt::Key_Up));
        }
        press(form, Qt::Key_Return);
        if (session::isChoice(board[otak::stage])) {
            cursorTo(form, probe, otak::movesOf(board).entries[0].cells[0]);
            press(form, Qt::Key_Return);
        }
        return;
    }
    cursorTo(form, probe, entry.cells[entry.cellCount - 1]);
    press(form, Qt::Key_Return);
}

}  // namespace

void shootPlayModes(TForm1& form, const std::function<void(const QString&)>& shoot) {
    TForm1Probe probe(form);
    form.BoardTheme->item(0)->click();
    form.Novice->click();
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
    form.BoardDisplay->setFocus();
    const otak::BoardState& board = probe.inGame.gameBoard;

    // The opening by keys: the cursor on a column of the player's half.
    cursorTo(form, probe, otak::cellAt(9, 4));
    shoot("keys-opening.png");
    press(form, Qt::Key_Return);
    waitForThePlayer(probe);
    shoot("last-move-opening.png");

    // The kas selection: the cursor on a candidate, then the piece carried over its landing.
    const session::MovePath path = session::movePath(board, otak::movesOf(board).entries[0]);
    cursorTo(form, probe, path.start);
    shoot("keys-kas-selection.png");
    press(form, Qt::Key_Return);
    press(form, otak::columnOf(path.target) > otak::columnOf(path.start) ? Qt::Key_Right : Qt::Key_Left);
    shoot("keys-carrying-a-piece.png");
    press(form, Qt::Key_Escape);

    // The cursor at the kas selection in every board theme.
    for (int theme = 1; theme < form.BoardTheme->count(); ++theme) {
        form.BoardTheme->item(theme)->click();
        shoot(QString("keys-cursor-theme%1.png").arg(theme));
    }
    form.BoardTheme->item(0)->click();

    // A hint, asked for with H and shown.
    QTest::keyClick(&form, Qt::Key_H);
    (void)QTest::qWaitFor([&] { return probe.game.hint().shown(); }, 5000);
    shoot("hint.png");

    // The game on by keys to a kas move, the last move marked, the kas carried.
    playByKeys(form, probe, 0);
    for (int moves = 0; moves < 8 && !session::isOver(board[otak::stage]); ++moves) {
        waitForThePlayer(probe);
        if (board[otak::stage] == otak::KasMove) break;
        playByKeys(form, probe, 0);
    }
    if (board[otak::stage] == otak::KasMove) {
        shoot("last-move-kas.png");
        cursorTo(form, probe, board[otak::kasCell + 1]);
        press(form, Qt::Key_Return);
        press(form, Qt::Key_Up);
        shoot("keys-carrying-the-kas.png");
        press(form, Qt::Key_Escape);
    }

    // Two players at one board.
    form.DuaPemainMenu->click();
    cursorTo(form, probe, otak::cellAt(8, 7));
    press(form, Qt::Key_Return);
    QTest::qWait(300);
    shoot("two-players.png");
    form.Novice->click();
}
