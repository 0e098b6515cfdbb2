/*
 * Plays a short game by mouse in each board theme and hands the caller's shoot function a file
 * name at each point worth a picture. Every move of the player is followed by a wait for the
 * reply, so that the computer's last move is on the board. The hidden numbers and the open menu
 * come last, in theme 0.
 */
#include "tests/window/numbers_shots.h"

#include <QMenu>
#include <QTest>

#include "session/stages.h"
#include "tests/support/board_mouse.h"
#include "tests/support/form_probe.h"
#include "window/gui.h"

namespace {

// Until the computer has played and the player is to move, or the game is over.
void waitForThePlayer(TForm1Probe& probe) {
    (void)QTest::qWaitFor(
        [&] {
            const otak::BoardState& board = probe.inGame.gameBoard;
            // A finished game ends the wait too, as the player's turn may not come again;
            // animPhase must be 0, or a picture could catch a move half drawn.
            return session::isOver(board[otak::stage]) ||
                   (board[otak::sideToMove] == 1 && !probe.game.computersTurn() && probe.inGame.animPhase == 0);
        },
        20000);
    QTest::qWait(100);
}

void askHint(TForm1& form, TForm1Probe& probe) {
    QTest::keyClick(&form, Qt::Key_H);
    (void)QTest::qWaitFor([&] { return probe.game.hint().shown(); }, 10000);
}

}  // namespace

void shootBoardNumbers(TForm1& form, const std::function<void(const QString&)>& shoot) {
    TForm1Probe probe(form);
    BoardMouse mouse(form);
    const otak::BoardState& board = probe.inGame.gameBoard;
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);

    for (int theme = 0; theme < form.BoardTheme->count(); ++theme) {
        form.BoardTheme->item(theme)->click();
        form.Novice->click();
        // Theme 2 gives "numbers-theme2.png".
        const QString suffix = QString("-theme%1.png").arg(theme);
        shoot("numbers" + suffix);

        // The player's opening, then the computer's.
        mouse.clickEntry(0);
        waitForThePlayer(probe);
        shoot("path-opening" + suffix);
        // A hint at the kas selection, beside the computer's last move.
        askHint(form, probe);
        shoot("hint-kas-selection" + suffix);

        mouse.playHumanMove(0);
        waitForThePlayer(probe);
        // With the game over there is no entry 0 to play, so this theme's remaining pictures are
        // skipped.
        if (session::isOver(board[otak::stage])) continue;
        shoot("path-kas-selection" + suffix);

        mouse.playHumanMove(0);
        waitForThePlayer(probe);
        if (session::isOver(board[otak::stage])) continue;
        shoot("path-kas-move" + suffix);
        askHint(form, probe);
        shoot("hint-kas-move" + suffix);
    }
    form.BoardTheme->item(0)->click();

    form.NomborMenu->click();
    shoot("numbers-hidden.png");
    form.NomborMenu->click();

    // popup() returns at once, where exec() would block until the menu closed; it takes global
    // coordinates.
    form.NewTheme->menu()->popup(form.mapToGlobal(QPoint(80, 20)));
    QTest::qWait(100);
    form.NewTheme->menu()->setActiveAction(form.NomborMenu->action());
    shoot("numbers-menu.png");
    form.NewTheme->menu()->close();
}
