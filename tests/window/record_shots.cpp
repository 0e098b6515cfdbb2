#include "tests/window/record_shots.h"

#include <QProgressBar>
#include <QTest>
#include <QTreeWidget>

#include <random>

#include "session/stages.h"
#include "tests/support/form_probe.h"
#include "tests/support/random_play.h"
#include "window/gui.h"
#include "window/recordform.h"

void shootRecord(TForm1& form, const std::function<void(const QString& name)>& shoot) {
    TForm1Probe probe(form);
    form.Novice->click();
    // A whole game, both sides played straight through the engine, then settled.
    probe.game.setComputerReplies(false);
    std::mt19937 rng(20270103);
    while (!session::isOver(probe.inGame.gameBoard[otak::stage])) {
        probe.game.UnmarkAll();
        testboard::randomWholeMove(probe.inGame.gameBoard, probe.inGame.record, rng);
    }
    probe.game.setComputerReplies(true);
    probe.show(probe.game.refreshScore() | session::FirstCapture | session::BoardChanged);

    TRekodForm& record = *form.recordWindow();
    form.RekodMenu->action()->trigger();
    QTest::qWait(300);
    shoot("record-game.png");

    // The review, at a few tenths of a second a move so that the pictures come quickly.
    record.setReviewBudget({200, otak::kDeepestSearch});
    record.reviewButton->click();
    (void)QTest::qWaitFor([&] { return record.reviewProgress->value() >= record.reviewProgress->maximum() / 3; },
                          60000);
    shoot("record-reviewing.png");
    (void)QTest::qWaitFor([&] { return !record.reviewing(); }, 120000);

    // The move that lost most, shown on the board with the best move beside it.
    const std::vector<otak::MoveReview> review = record.shownReview();
    int worst = 0;
    for (int k = 0; k < int(review.size()); ++k) {
        if (review[k].loss() > review[worst].loss()) worst = k;
    }
    record.showMoves(worst + 1);
    QTest::qWait(300);
    shoot("record-reviewed-past.png");
    record.showLive();
}
