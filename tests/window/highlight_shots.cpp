#include "tests/window/highlight_shots.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <random>

#include "window/gui.h"
#include "tests/support/board_mouse.h"
#include "tests/support/form_probe.h"

namespace {

// Plays random moves of both sides straight through the engine until the human is to move
// its kas with a capture of three pieces or more within reach; returns that entry, or -1.
int reachKasMoveWithARun(TForm1& form, TForm1Probe& probe) {
    std::mt19937 random(7);
    for (int game = 0; game < 200; ++game) {
        probe.inGame.corakIndex = game % otak::kPatternCount;
        form.StartGame(false);
        otak::BoardState& board = probe.inGame.gameBoard;
        while (board[otak::stage] != otak::GameOver) {
            const otak::MoveList& list = otak::movesOf(board);
            if (board[otak::stage] == otak::KasMove && board[otak::sideToMove] == 1) {
                for (int i = 0; i < list.entryCount; ++i) {
                    if (list.entries[i].cellCount >= 3 && otak::countAlternatives(board, i) == 1) return i;
                }
            }
            probe.game.UnmarkAll();
            otak::playMove(probe.inGame.record, board,
                           static_cast<int>(random() % static_cast<unsigned>(list.entryCount)));
        }
    }
    return -1;
}

// The pointer resting on `cell`: the help event the window system then sends, and its tip.
void restOn(TForm1& form, int cell) {
    const QPoint at = form.CellToPixel(cell) + QPoint(4, -5);
    QHelpEvent rest(QEvent::ToolTip, at, form.BoardDisplay->mapToGlobal(at));
    QApplication::sendEvent(form.BoardDisplay, &rest);
}

// The first cell of the human's half holding a two-point piece.
int twoPointInTheHumansHalf(const otak::BoardState& board) {
    for (int cell = otak::cellAt(7, 1); cell <= otak::cellAt(11, 11); ++cell) {
        if (otak::unmarkedCode(board[otak::cells + cell]) == otak::TwoPoint) return cell;
    }
    return -1;
}

}  // namespace

void shootHighlights(TForm1& form, const std::function<void(const QString&)>& shoot) {
    TForm1Probe probe(form);
    BoardMouse mouse(form);
    for (int theme = 0; theme < form.BoardTheme->count(); ++theme) {
        form.BoardTheme->item(theme)->click();
        const QString name = theme == 0 ? QString("builtin") : QString("theme%1").arg(theme);

        // A fresh game, the pointer resting on a piece of the human's fourth column.
        probe.inGame.corakIndex = 0;
        form.StartGame(false);
        mouse.hover(mouse.pointOf(otak::cellAt(9, 4)) + QPoint(4, -5));
        QTest::qWait(400);
        shoot("lit-opening-" + name + ".png");
        if (theme == 0) {
            restOn(form, twoPointInTheHumansHalf(probe.inGame.gameBoard));
            shoot("tip-piece.png");
            QToolTip::hideText();
        }

        // Guided play, the kas carried over a landing that captures a run.
        const int entry = reachKasMoveWithARun(form, probe);
        if (entry == -1) continue;
        form.scorePanel->show();
        form.modePanel->hide();
        form.mainLagiButton->hide();
        form.UpdateScoreboard();
        const otak::BoardState& board = probe.inGame.gameBoard;
        const QPoint kas = mouse.pointOf(board[otak::kasCell + 1]);
        const QPoint landing = mouse.pointOf(otak::movesOf(board).entries[entry].key);
        form.JumpaCikgu->action()->trigger();
        mouse.press(kas + QPoint(-6, 5));
        mouse.moveHeld((kas + landing) / 2 + QPoint(-6, 5));
        mouse.moveHeld(landing + QPoint(-6, 5));
        QTest::qWait(700);
        shoot("lit-kasmove-" + name + ".png");
        // Put back where it was: released on its own cell, which is no landing.
        mouse.moveHeld(kas + QPoint(-6, 5));
        mouse.release(kas + QPoint(-6, 5));
        form.JumpaCikgu->action()->trigger();
        if (theme == 0) {
            restOn(form, probe.inGame.gameBoard[otak::kasCell + 0]);
            shoot("tip-kas.png");
            QToolTip::hideText();
        }
    }
    form.BoardTheme->item(0)->click();
    probe.inGame.corakIndex = 0;
    form.StartGame(false);
}
