// Handing the turn on after every move, and the window's heartbeat.
#include <QPlainTextEdit>

#include "gui.h"
#include "penyumbang.h"

void TForm1::HandOffTurn() {
    if (cikguSays) cikguSays->clear();
    UpdateScoreboard();

    const otak::BoardState& position = *gameBoard;
    if (!demoRunning && position[otak::sideToMove] != 0) return;
    // The computer never picks among alternative captures itself (its own move is the only
    // entry left), and an ended game has no move to make.
    const std::int32_t stage = position[otak::stage];
    if (stage != otak::OpeningFirst && stage != otak::OpeningSecond && stage != otak::KasSelectFirst &&
        stage != otak::KasSelectSecond && stage != otak::KasMove) {
        return;
    }
    if (Penyumbang && !Penyumbang->computerReplies) return;
    if (stage == otak::KasMove && otak::movesOf(position).entryCount == 0) return;
    // The computer is to move: its choice and the animation that plays it join here.
}

void TForm1::TimerTimer(QObject*) {
    // One heartbeat: the computer's move animation, the demo's pace and the highlighting of
    // the legal moves are stepped from here.
}

void TForm1::AppIdle(QObject*, bool& Done) {
    if (!Timer->enabled()) return;
    TimerTimer(nullptr);
    // While the piece glides, come back at once rather than waiting for an event.
    Done = animPhase != 2;
}
