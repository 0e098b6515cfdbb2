// The window's heartbeat, one step every 50 ms from the timer and at every idle pass while a
// piece glides: it plays the computer's chosen move as a gesture through the board's own
// mouse handlers (press, a one-second glide, a second of blinking captures, release), paces
// the demo, and cycles the highlight through the legal moves while the human ponders. While
// the computer thinks it does nothing: the position stands still until the choice arrives.
// While a modal box is up it waits for the box's answer, and then goes on where it stood.
#include <QApplication>

#include "window/gui.h"
#include "session/demo.h"
#include "session/gesture.h"
#include "session/stages.h"

namespace {

constexpr int kHighlightMs = 300;  // each legal move stays highlighted this long

}  // namespace

void TForm1::TimerTimer(QObject*) {
    if (!gameBoard) return;
    const std::int32_t now = otak::readClock();
    if (WaitingForBox(now)) return;
    stepping = true;
    HeartbeatStep(now);
    stepping = false;
}

bool TForm1::WaitingForBox(std::int32_t now) {
    // A box's own event loop runs the timer and the idle hook as the main loop does. A box that
    // a step brings up itself (a theme of the demo that cannot be loaded) would have the demo
    // play on under it, in steps nested inside the one that is waiting for the box, and bring
    // up the next box inside the first.
    if (stepping || QApplication::activeModalWidget()) {
        if (!waitingForBox) {
            waitingForBox = true;
            waitStart = now;
        }
        return true;
    }
    if (waitingForBox) {
        // The animation's phase or the demo's pause goes on as if no time had passed.
        waitingForBox = false;
        timeMark += now - waitStart;
    }
    return false;
}

void TForm1::HeartbeatStep(std::int32_t now) {
    const std::int32_t elapsed = now - timeMark;
    // The later parts test the stage as it was when the step began, even after the step has
    // executed a move.
    const std::int32_t stage = (*gameBoard)[otak::stage];

    switch (animPhase) {
    case session::PressDue:
        PressStep(now, stage);
        break;
    case session::Gliding:
        if (!GlideStep(now, elapsed)) return;
        break;
    case session::Releasing:
        ReleaseStep(elapsed, stage);
        break;
    default:
        if (ComputerThinking()) return;
        if (demoRunning && !DemoStep(now, elapsed)) return;
        break;
    }
    HighlightStep(now, elapsed, stage);
}

void TForm1::PressStep(std::int32_t now, std::int32_t stage) {
    timeMark = now;
    BoardDisplayMouseDown(nullptr, Qt::LeftButton, Qt::NoModifier, animFromX, animFromY);
    glideLastX = -1;
    glideLastY = -1;
    animPhase = session::Gliding;
    if (session::isOpening(stage)) {
        // The column about to be captured shows from the start.
        UnmarkAll();
        if (otak::movesOf(*gameBoard).entryCount > 0) MarkMove(0);
        BoardDisplayPaint(nullptr);
    }
}

bool TForm1::GlideStep(std::int32_t now, std::int32_t elapsed) {
    const int h = session::glideLeft(elapsed);
    const session::Point p = session::glidePoint({animFromX, animFromY}, {animToX, animToY}, elapsed);
    // Nothing has moved since the last step: no repaint of the same frame.
    if (h > 0 && p.x == glideLastX && p.y == glideLastY) return false;
    glideLastX = p.x;
    glideLastY = p.y;
    BoardDisplayMouseMove(nullptr, Qt::NoModifier, p.x, p.y);
    if (h == 0) {
        // Exactly onto the target, whatever the last computed point was.
        BoardDisplayMouseMove(nullptr, Qt::NoModifier, animToX, animToY);
        animPhase = session::Releasing;
        timeMark = now;
    }
    BoardDisplayPaint(nullptr);
    return true;
}

void TForm1::ReleaseStep(std::int32_t elapsed, std::int32_t stage) {
    if (session::releaseDue(elapsed)) {
        // Between them the release and the click execute the move.
        BoardDisplayMouseUp(nullptr, Qt::LeftButton, Qt::NoModifier, animToX, animToY);
        BoardDisplayClick(nullptr);
        UpdateScoreboard();
        animPhase = session::NoAnimation;
        UpdateStatusLine();
    } else {
        UnmarkAll();
        if (stage == otak::KasMove && dragged.heldCell != -1) MarkCell(dragged.heldCell);
        if (session::capturesShown(elapsed) && otak::movesOf(*gameBoard).entryCount > 0) MarkMove(0);
    }
    BoardDisplayPaint(nullptr);
}

bool TForm1::DemoStep(std::int32_t now, std::int32_t elapsed) {
    if (elapsed < session::kDemoPauseMs) return false;
    timeMark = now;
    HandOffTurn();
    if ((*gameBoard)[otak::stage] == otak::Scored) SetUpNextDemoGame();
    return true;
}

void TForm1::SetUpNextDemoGame() {
    const session::DemoGame next = session::drawDemoGame(corakListBox->count());
    otak::gameSettings.kasJump = next.kasJump;
    corakIndex = next.patternIndex;
    corakListBoxClick(nullptr);  // keeps the running score
    // The opening list is generated again by the computer's next choice.
    (*gameBoard)[otak::sideToMove] = next.firstSide;
    permataMenuClick(nullptr);  // the next board theme
    UpdateStatusLine();
}

void TForm1::HighlightStep(std::int32_t now, std::int32_t elapsed, std::int32_t stage) {
    if (demoRunning || animPhase != session::NoAnimation || ComputerThinking()) return;
    const otak::MoveList& list = otak::movesOf(*gameBoard);
    const int count = list.entryCount;
    if (count > 0) {
        int tag = Timer->tag();
        int sel = tag % count;
        if (sel < 0) sel += count;
        if (selectedMove != -1 && !session::isKasDrag(stage)) {
            // The pointer rests on a move: that one stays highlighted.
            timeMark = now;
            sel = selectedMove;
            Timer->setTag(selectedMove);
        } else if (elapsed >= kHighlightMs) {
            timeMark = now;
            Timer->setTag(tag + 1);
        } else if (dragged.heldCell == -1) {
            return;  // nothing changes before the next highlight step
        }
        if (!session::isKasDrag(stage)) {
            UnmarkAll();
            // At the opening only the column under the pointer is highlighted.
            if (!session::isOpening(stage) || selectedMove != -1) MarkMove(sel);
        }
    }
    if (JumpaCikgu->checked() && cikguRefresh) cikguRefresh();
    BoardDisplayPaint(nullptr);
    UpdateStatusLine();  // also after whatever changed the game without a move
}

void TForm1::AppIdle(QObject*, bool& Done) {
    if (!Timer->enabled()) return;
    TimerTimer(nullptr);
    // While the piece glides, come back at once rather than waiting for an event; not while a
    // box holds the glide.
    Done = animPhase != session::Gliding || waitingForBox;
}

void TForm1::DemoGameClick(QObject*) {
    SettleBeforeChange();
    otak::gameSettings.level = session::kDemoLevel;
    demoRunning = true;
    Timer->setTag(0);
    StartGame(true);
}
