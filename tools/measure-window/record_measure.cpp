/*
 * Plays a game to its end with random moves, starts its review in the record window and times
 * arrow keys for as long as that review runs. A timing ends once an event filter on the main board
 * has counted a new paint event. The game must be over and shown before the review is asked for,
 * and the board quiet before the first key.
 */
#include "tools/measure-window/record_measure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "guidance/flash.h"
#include "session/stages.h"
#include "tests/support/form_probe.h"
#include "tests/support/random_play.h"
#include "window/gui.h"
#include "window/recordform.h"

namespace measure {

namespace {

// Notes the board's paint events as they come.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* board) { board->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // False passes the event on, so the board still paints itself.
        return false;
    }
};

}  // namespace

int measureRecord(int keys, const otak::SearchOptions& search) {
    // Queued before the window is made, so that it can run inside the language box's own event
    // loop; without such a box in front it does nothing.
    QTimer::singleShot(0, [] {
        if (auto* form = qobject_cast<TFlashForm*>(QApplication::activeModalWidget())) form->EnglishButton->click();
    });
    auto* form = new TForm1(nullptr, search);
    form->Novice->action()->trigger();
    form->show();
    (void)QTest::qWaitForWindowExposed(form);
    TForm1Probe probe(*form);

    // A whole game, both sides by the engine, settled: the game a review is offered for.
    probe.game.setComputerReplies(false);
    std::mt19937 rng(20270103);
    while (!session::isOver(probe.inGame.gameBoard[otak::stage])) {
        probe.game.UnmarkAll();
        testboard::randomWholeMove(probe.inGame.gameBoard, probe.inGame.record, rng);
    }
    probe.game.setComputerReplies(true);
    // The moves went straight into the game's state, so the window has to be told what to draw
    // again.
    probe.show(probe.game.refreshScore() | session::FirstCapture | session::BoardChanged);

    TRekodForm& record = *form->recordWindow();
    form->RekodMenu->action()->trigger();
    (void)QTest::qWaitForWindowExposed(&record);
    record.reviewButton->click();
    // Under way: the first move reviewed, every thread of its search busy from now on.
    (void)QTest::qWaitFor([&] { return record.reviewProgress->value() >= 1; }, 20000);
    std::printf("measure: record review of %d moves on %d threads\n", probe.game.record().moveCount,
                record.reviewSearch() ? record.reviewSearch()->threads() : 0);

    PaintWatch watch(form->BoardDisplay);
    const int count = probe.game.record().moveCount;
    record.showMoves(count / 2);
    // Lets the repaint from showMoves pass, or the first key could be credited with it.
    QTest::qWait(50);
    std::vector<double> times;
    for (int k = 0; k < keys && record.reviewing(); ++k) {
        const Qt::Key key = k % 2 == 0 ? Qt::Key_Left : Qt::Key_Right;
        // Read before the key is sent, since the paint may come while keyClick itself runs.
        const int paints = watch.paints;
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(record.moveList, key);
        // Repainted: the board's paint event served.
        while (watch.paints == paints && clock.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        // A key that brings no paint counts as about 2000 ms, where the wait gives up.
        const double ms = clock.nsecsElapsed() / 1e6;
        times.push_back(ms);
        std::printf("measure: record key %d (%s): %.2f ms to the board's repaint, review at %d of %d\n", k + 1,
                    key == Qt::Key_Left ? "left" : "right", ms, record.reviewProgress->value(), count);
        QTest::qWait(120);
    }
    if (times.empty()) {
        std::printf("measure: record no key timed: the review ended first\n");
        delete form;
        return 1;
    }
    // Once sorted, the middle entry serves as the median: the third of 5 times, and also the third
    // of 4, with no averaging.
    std::sort(times.begin(), times.end());
    const double frame = 1000.0 / 60;
    std::printf("measure: record keys %d, median %.2f ms, largest %.2f ms, %s a frame (%.1f ms)\n", int(times.size()),
                times[times.size() / 2], times.back(), times.back() <= frame ? "within" : "beyond", frame);
    record.cancelReview();
    delete form;
    return 0;
}

}  // namespace measure
