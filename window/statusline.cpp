// The status line at the foot of the main window: what the game waits for at this moment,
// or how it came out, gathered in one place from the state of the game and put in words in
// the interface language; and the tool tip that says whose number is whose in the round's
// score.
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>

#include "window/gui.h"
#include "session/stages.h"
#include "window/statustext.h"

void TForm1::CreateStatusLine() {
    statusLine = new QLabel(this);
    statusLine->setObjectName("statusLine");
    // Two lines of room: a result with a forfeit takes two, and the window keeps its size
    // whatever the line says.
    statusLine->setWordWrap(true);
    statusLine->setTextFormat(Qt::PlainText);
    statusLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    statusLine->setFixedHeight(2 * statusLine->fontMetrics().lineSpacing() + 2);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(statusLine, 1);
}

QString TForm1::StatusText() const {
    if (!game.started()) return QString();
    const otak::BoardState& position = game.position();
    statusline::Moment moment;
    moment.stage = position[otak::stage];
    moment.sideToMove = position[otak::sideToMove];
    moment.kasJump = game.rules().kasJump;
    moment.choices = otak::movesOf(position).entryCount;
    moment.demo = game.demoRunning();
    moment.byHand = !game.computerReplies() && !game.twoPlayers();
    moment.twoPlayers = game.twoPlayers();
    moment.keys = game.keysUsedLast();
    moment.lastMove = game.lastMove();
    moment.hint = game.hint();
    moment.hintPending = game.hintPending();
    moment.hintsUsed = game.hintsUsed();
    moment.thinking = game.computerThinking();
    moment.animating = game.animPhase() != 0;
    moment.paused = game.demoPaused();
    moment.refusal = game.refusal();
    // The computer's gesture holds the piece too, but says nothing of the player's hand.
    if (game.playerHolds() && !moment.demo) {
        moment.hand = game.playerOverLanding() ? statusline::Hand::OverLanding : statusline::Hand::Holding;
    }
    moment.opponent = QString::fromLatin1(session::personaName(game.level()));
    if (moment.stage == otak::GameOver) moment.result = session::resultOf(position);
    if (moment.stage == otak::Scored) moment.result = game.scoreboard().lastResult;
    return statusline::sentence(moment, melayu);
}

void TForm1::UpdateStatusLine() {
    if (!statusLine) return;
    const QString text = StatusText();
    if (statusLine->text() != text) statusLine->setText(text);
    // The hint is offered exactly when it can help.
    if (PetunjukMenu && PetunjukMenu->enabled() != game.hintAvailable()) PetunjukMenu->setEnabled(game.hintAvailable());
    // The demo's pause is there while the demo is, ticked while it holds.
    if (JedaMenu) {
        if (JedaMenu->enabled() != game.demoRunning()) JedaMenu->setEnabled(game.demoRunning());
        if (JedaMenu->checked() != game.demoPaused()) JedaMenu->setChecked(game.demoPaused());
    }
    const QString tip = statusline::scoreTip(ComputerName(), game.demoRunning(), melayu, game.twoPlayers());
    if (gameResult->toolTip() != tip) {
        gameResult->setToolTip(tip);
        gameCard->setToolTip(tip);
    }
    FollowBoardNews();
}
