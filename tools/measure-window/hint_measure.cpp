/*
 * Times hints in a real window, one at a time. For each, measureHints waits out the computer's
 * turn, presses H, polls until the hint is shown, and then makes a random move with the mouse so
 * that the next hint meets another position. Finished games are restarted until enough times are
 * gathered, and the sorted times give the median and the largest.
 */
#include "tools/measure-window/hint_measure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "guidance/flash.h"
#include "session/stages.h"
#include "tests/support/board_mouse.h"
#include "tests/support/form_probe.h"
#include "window/gui.h"

namespace measure {

int measureHints(int level, int hints, const otak::SearchOptions& search) {
    QTimer::singleShot(0, [] {
        if (auto* form = qobject_cast<TFlashForm*>(QApplication::activeModalWidget())) form->EnglishButton->click();
    });
    auto* form = new TForm1(nullptr, search);
    plat::MenuItem* opponents[] = {form->Cakoi, form->Novice, form->Master, form->GrandMaster};
    opponents[level]->action()->trigger();
    form->show();
    (void)QTest::qWaitForWindowExposed(form);
    form->activateWindow();
    (void)QTest::qWaitForWindowActive(form);
    TForm1Probe probe(*form);
    BoardMouse mouse(*form);
    // A fixed seed repeats the same sequence of random draws from run to run.
    std::mt19937 rng(20261215);
    std::vector<double> times;
    // A reference to the game's live position: the stage tests and the move list below read it
    // afresh after the waits.
    const otak::BoardState& board = probe.game.position();
    while (int(times.size()) < hints) {
        // A game over is played again (its summary closed), and the window has the keys again.
        if (session::isOver(board[otak::stage])) {
            form->mainLagiButton->click();
            form->activateWindow();
            (void)QTest::qWaitForWindowActive(form);
        }
        // The player's turn, the computer done.
        (void)QTest::qWaitFor([&] { return !probe.game.computersTurn(); }, 20000);
        // The computer's move may have ended the game during the wait; going round again restarts
        // it without taking a sample.
        if (session::isOver(board[otak::stage])) continue;
        QElapsedTimer clock;
        // Started before the key is sent, so the key's own handling is part of the time.
        clock.start();
        QTest::keyClick(form, Qt::Key_H);
        // Lit: the game has it, and the board has been painted with it.
        (void)QTest::qWaitFor([&] { return probe.game.hint().shown(); }, 10000);
        const double ms = clock.nsecsElapsed() / 1e6;
        times.push_back(ms);
        std::printf("measure: hint %d at stage %d: %.0f ms (deepest finished iteration %d)\n", int(times.size()),
                    board[otak::stage], ms, probe.game.hintDepth());
        const int count = otak::movesOf(board).entryCount;
        mouse.playHumanMove(mouse.firstOfKey(std::uniform_int_distribution<int>(0, count - 1)(rng)));
    }
    std::sort(times.begin(), times.end());
    // Needs at least one time, which main ensures by refusing --replies below 1. With 60 times the
    // median is element 30, the 31st smallest.
    std::printf("measure: hints %d, median %.0f ms, largest %.0f ms\n", int(times.size()), times[times.size() / 2],
                times.back());
    delete form;
    return 0;
}

}  // namespace measure
