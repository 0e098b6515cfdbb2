// Handing the turn on after every move: the scoreboard is refreshed, and when the computer is
// to move, its choice is made and the animation that plays it on the board is set up.
#include <QPlainTextEdit>

#include "gui.h"
#include "penyumbang.h"

bool TForm1::ComputerReplies() const { return Penyumbang == nullptr || Penyumbang->computerReplies; }

void TForm1::HandOffTurn() {
    if (cikguSays) cikguSays->clear();
    UpdateScoreboard();

    otak::BoardState& position = *gameBoard;
    if (!demoRunning && position[otak::sideToMove] != 0) return;
    // The computer never picks among alternative captures itself (its own move is the only
    // entry left), and an ended game has no move to make.
    const std::int32_t stage = position[otak::stage];
    if (stage != otak::OpeningFirst && stage != otak::OpeningSecond && stage != otak::KasSelectFirst &&
        stage != otak::KasSelectSecond && stage != otak::KasMove) {
        return;
    }
    if (!ComputerReplies()) return;
    if (stage == otak::KasMove && otak::movesOf(position).entryCount == 0) return;

    // The window does not respond while the computer thinks; no heartbeat may run meanwhile.
    Timer->setEnabled(false);
    const int k = otak::chooseComputerMove(position, memoTrace);
    Timer->setEnabled(true);
    // An empty list: nothing to play, and nothing is animated.
    if (k < 0) return;

    const otak::MoveEntry& chosen = otak::movesOf(position).entries[k];
    const int side = position[otak::sideToMove];
    int start = chosen.key;
    int target = chosen.key;
    switch (stage) {
    case otak::OpeningFirst:
    case otak::OpeningSecond:
        // The key is the column: the pointer rests on the column's cell nearest the edge.
        start = target = chosen.key + (side == 0 ? 16 : 176);
        break;
    case otak::KasSelectFirst:
    case otak::KasSelectSecond:
        // The piece slides along its row into the side's kas column.
        target = otak::kRowWidth * otak::rowOf(chosen.key) + position[otak::kasColumn + side];
        break;
    default:
        start = position[otak::kasCell + side];
        break;
    }
    const QPoint from = CellToPixel(start);
    const QPoint to = CellToPixel(target);
    animFromX = from.x();
    animFromY = from.y();
    animToX = to.x();
    animToY = to.y();
    animPhase = 1;  // the next heartbeat presses
}
