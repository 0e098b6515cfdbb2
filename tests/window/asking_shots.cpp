#include "tests/window/asking_shots.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <random>

#include "session/stages.h"
#include "tests/support/board_mouse.h"
#include "tests/support/form_probe.h"
#include "tests/support/random_play.h"
#include "window/gui.h"
#include "window/resultform.h"

namespace {

// The question that `ask` brings up, shot once it is up and cancelled.
void shootQuestion(const QString& name, const std::function<void()>& ask,
                   const std::function<void(const QString&)>& shoot) {
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != "question" || !box->isVisible()) return;
        watch.stop();
        shoot(name);
        box->findChild<QPushButton*>("cancelButton")->click();
    });
    watch.start();
    ask();
}

// Both sides through the engine until the game is over.
void playToTheEnd(TForm1& form, std::uint32_t seed) {
    TForm1Probe probe(form);
    probe.game.setComputerReplies(false);
    std::mt19937 rng(seed);
    while (!session::isOver(probe.inGame.gameBoard[otak::stage])) {
        probe.game.UnmarkAll();
        testboard::randomWholeMove(probe.inGame.gameBoard, probe.inGame.record, rng);
    }
    probe.game.setComputerReplies(true);
}

}  // namespace

void shootAsking(TForm1& form, const std::function<void(const QString& name)>& shoot) {
    TForm1Probe probe(form);
    const auto answered = probe.questionAnswer;
    probe.questionAnswer = nullptr;  // the real box, for the pictures
    form.Novice->click();
    BoardMouse mouse(form);
    mouse.playHumanMove(0);
    probe.awaitReply();
    (void)QTest::qWaitFor([&] { return probe.inGame.animPhase == 0 && !probe.game.computerThinking(); }, 20000);
    shootQuestion(
        "question-new-game.png", [&] { form.MainBaruMenu->action()->trigger(); }, shoot);
    shootQuestion(
        "question-quit.png", [&] { form.KeluarMenu->action()->trigger(); }, shoot);

    // A game ended: its summary, then an opponent chosen, which asks for the score cards alone.
    probe.questionAnswer = answered;
    form.Novice->click();
    probe.questionAnswer = nullptr;
    for (std::uint32_t seed = 1; seed < 400; ++seed) {
        form.StartGame(false);
        // A hint asked for at the start, as the summary counts them.
        probe.show(probe.game.askHint());
        probe.awaitReply();
        playToTheEnd(form, seed);
        if (probe.inGame.gameBoard[otak::pointsLeft] > 0) break;
    }
    probe.show(probe.game.refreshScore() | session::FirstCapture | session::BoardChanged);
    QTest::qWait(200);
    shoot("result.png");
    form.resultWindow()->closeButton->click();
    shootQuestion(
        "question-score-cards.png", [&] { form.Cakoi->click(); }, shoot);
    probe.questionAnswer = answered;
}
