// The window's heartbeat, one step every 50 ms from the timer and at every idle pass while a
// piece glides: it plays the computer's chosen move as a gesture through the board's own
// mouse handlers (press, a one-second glide, a second of blinking captures, release), paces
// the demo, and cycles the highlight through the legal moves while the human ponders.
#include "gui.h"

namespace {

constexpr int kGlideMs = 1000;      // from the press to the target
constexpr int kBlinkMs = 1000;      // captures blink this long before the release
constexpr int kBlinkHalfMs = 125;   // on, then off, for this long each
constexpr int kDemoPauseMs = 4000;  // between the demo's moves
constexpr int kHighlightMs = 300;   // each legal move stays highlighted this long

bool dragStage(std::int32_t stage) {
    return stage == otak::KasSelectFirst || stage == otak::KasSelectSecond || stage == otak::KasMove;
}

bool openingStage(std::int32_t stage) { return stage == otak::OpeningFirst || stage == otak::OpeningSecond; }

}  // namespace

void TForm1::TimerTimer(QObject*) {
    if (!gameBoard) return;
    const std::int32_t now = otak::readClock();
    const std::int32_t elapsed = now - timeMark;
    // The later parts test the stage as it was when the step began, even after the step has
    // executed a move.
    const std::int32_t stage = (*gameBoard)[otak::stage];

    switch (animPhase) {
    case 1:
        PressStep(now, stage);
        break;
    case 2:
        if (!GlideStep(now, elapsed)) return;
        break;
    case 3:
        ReleaseStep(elapsed, stage);
        break;
    default:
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
    animPhase = 2;
    if (openingStage(stage)) {
        // The column about to be captured shows from the start.
        UnmarkAll();
        if (otak::movesOf(*gameBoard).entryCount > 0) MarkMove(0);
        BoardDisplayPaint(nullptr);
    }
}

bool TForm1::GlideStep(std::int32_t now, std::int32_t elapsed) {
    int h = kGlideMs - elapsed;  // milliseconds of glide left
    if (h < 0) h = 0;
    const int x = ((kGlideMs - h) * animToX + h * animFromX) / kGlideMs;
    const int y = ((kGlideMs - h) * animToY + h * animFromY) / kGlideMs;
    // Nothing has moved since the last step: no repaint of the same frame.
    if (h > 0 && x == glideLastX && y == glideLastY) return false;
    glideLastX = x;
    glideLastY = y;
    BoardDisplayMouseMove(nullptr, Qt::NoModifier, x, y);
    if (h == 0) {
        // Exactly onto the target, whatever the last computed point was.
        BoardDisplayMouseMove(nullptr, Qt::NoModifier, animToX, animToY);
        animPhase = 3;
        timeMark = now;
    }
    BoardDisplayPaint(nullptr);
    return true;
}

void TForm1::ReleaseStep(std::int32_t elapsed, std::int32_t stage) {
    if (elapsed > kBlinkMs) {
        // Between them the release and the click execute the move.
        BoardDisplayMouseUp(nullptr, Qt::LeftButton, Qt::NoModifier, animToX, animToY);
        BoardDisplayClick(nullptr);
        UpdateScoreboard();
        animPhase = 0;
    } else {
        UnmarkAll();
        if (stage == otak::KasMove && dragged.heldCell != -1) MarkCell(dragged.heldCell);
        if ((elapsed / kBlinkHalfMs) % 2 == 0 && otak::movesOf(*gameBoard).entryCount > 0) MarkMove(0);
    }
    BoardDisplayPaint(nullptr);
}

bool TForm1::DemoStep(std::int32_t now, std::int32_t elapsed) {
    if (elapsed < kDemoPauseMs) return false;
    timeMark = now;
    HandOffTurn();
    if ((*gameBoard)[otak::stage] == otak::Scored) SetUpNextDemoGame();
    return true;
}

void TForm1::SetUpNextDemoGame() {
    otak::gameSettings.kasJump = otak::nextRandom() % 2;
    const int patterns = corakListBox->count();
    corakIndex = patterns > 0 ? otak::nextRandom() % patterns : 0;
    corakListBoxClick(nullptr);  // keeps the running score
    // The opening list is generated again by the computer's next choice.
    (*gameBoard)[otak::sideToMove] = otak::nextRandom() % 2;
    permataMenuClick(nullptr);  // the next board theme
}

void TForm1::HighlightStep(std::int32_t now, std::int32_t elapsed, std::int32_t stage) {
    if (demoRunning || animPhase != 0) return;
    const otak::MoveList& list = otak::movesOf(*gameBoard);
    const int count = list.entryCount;
    if (count > 0) {
        int tag = Timer->tag();
        int sel = tag % count;
        if (sel < 0) sel += count;
        if (selectedMove != -1 && !dragStage(stage)) {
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
        if (!dragStage(stage)) {
            UnmarkAll();
            // At the opening only the column under the pointer is highlighted.
            if (!openingStage(stage) || selectedMove != -1) MarkMove(sel);
        }
    }
    if (JumpaCikgu->checked() && cikguRefresh) cikguRefresh();
    BoardDisplayPaint(nullptr);
}

void TForm1::AppIdle(QObject*, bool& Done) {
    if (!Timer->enabled()) return;
    TimerTimer(nullptr);
    // While the piece glides, come back at once rather than waiting for an event.
    Done = animPhase != 2;
}

void TForm1::DemoGameClick(QObject*) {
    otak::gameSettings.level = 2;
    demoRunning = true;
    Timer->setTag(0);
    StartGame(true);
}
