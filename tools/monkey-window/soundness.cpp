/*
 * Questions put to Qt's application state and, through the probe, to the window's game. Nothing is
 * remembered between calls, so an answer from atRest holds just for the moment it is given, and
 * unsoundness should follow it at once.
 */
#include "tools/monkey-window/soundness.h"

#include <QApplication>
#include <QMessageBox>

#include "engine/check.h"
#include "session/stages.h"
#include "tests/support/form_probe.h"
#include "tests/support/record_replay.h"

namespace monkey {

std::string fatalBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible() && box->text().startsWith("I am dead!")) return box->text().toStdString();
    }
    return "";
}

bool atRest(TForm1& form) {
    const session::Game& game = TForm1Probe(form).game;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    if (QApplication::mouseButtons() != Qt::NoButton) return false;
    return game.started() && !game.computersTurn() && !game.hintPending() && !game.keysHold();
}

std::string unsoundness(TForm1& form) {
    const session::Game& game = TForm1Probe(form).game;
    // The checks stop at the first fault: the hand, then the position, then the replayed record.
    if (game.playerHolds()) return "a piece stays in the player's hand";
    const otak::BoardState& position = game.position();
    // A null pointer means that checkPosition found nothing.
    if (const char* fault = otak::checkPosition(position)) return fault;
    return testboard::recordMismatch(game.record(), position);
}

}  // namespace monkey
