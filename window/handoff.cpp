// Handing the turn on after every move: the scoreboard is refreshed, and when the computer is
// to move, it chooses on the worker thread while the window goes on painting; its choice,
// once made, is played on the board by the animation set up here. Whatever changes the game
// settles the computer's turn first.
#include <QPlainTextEdit>

#include "window/gui.h"
#include "guidance/penyumbang.h"
#include "session/gesture.h"
#include "session/handoff.h"
#include "session/stages.h"
#include "session/thinker.h"
#include "window/thinkingbridge.h"

bool TForm1::ComputerReplies() const { return Penyumbang == nullptr || Penyumbang->computerReplies; }

bool TForm1::ComputerThinking() const { return thinker && thinker->thinking(); }

void TForm1::HandOffTurn() {
    if (cikguSays) cikguSays->clear();
    UpdateScoreboard();
    UpdateStatusLine();
    if (!session::computerChoosesNow(*gameBoard, demoRunning, ComputerReplies())) return;

    if (!thinker) {
        thinkingBridge = std::make_unique<ThinkingBridge>(*this);
        thinker = std::make_unique<session::Thinker>(thinkingBridge.get());
    }
    thinker->start(*gameBoard);
    // The board shows the move just made while the computer thinks; nothing changes it
    // until the choice arrives.
    BoardDisplayPaint(nullptr);
    UpdateStatusLine();
}

void TForm1::ComputerChoiceReady(unsigned job) {
    if (!ComputerThinking() || thinker->job() != job) return;  // stopped, or already taken
    const std::optional<session::Choice> choice = thinker->take();
    if (!choice) return;
    session::applyChoice(*gameBoard, *choice);
    if (choice->traced) memoTrace.setText(choice->trace.c_str());
    // An empty list: nothing to play, and nothing is animated.
    if (choice->index >= 0) AnimateComputerMove();
    UpdateStatusLine();
}

void TForm1::ShowThinkingTrace(unsigned job, const QString& text) {
    if (!ComputerThinking() || thinker->job() != job) return;
    memoTrace.setText(text.toLatin1().constData());
}

void TForm1::AnimateComputerMove() {
    const session::MovePath path = session::movePath(*gameBoard, otak::movesOf(*gameBoard).entries[0]);
    const QPoint from = CellToPixel(path.start);
    const QPoint to = CellToPixel(path.target);
    animFromX = from.x();
    animFromY = from.y();
    animToX = to.x();
    animToY = to.y();
    animPhase = session::PressDue;  // the next heartbeat presses
}

bool TForm1::SettleBeforeChange() {
    const bool computersTurn = ComputerThinking() || animPhase != session::NoAnimation;
    if (thinker) thinker->stop();
    if (gameBoard) {
        // A piece in the hand, the computer's or the human's, goes back where it was taken.
        if (dragged.heldCell != -1 && session::isKasSelection((*gameBoard)[otak::stage])) {
            (*gameBoard)[otak::cells + dragged.heldCell] = liftedCode;
        }
        UnmarkAll();
    }
    dragged.heldCell = -1;
    dropCell = -1;
    selectedMove = -1;
    animPhase = session::NoAnimation;
    UpdateStatusLine();
    return computersTurn;
}
