#include "engine/movelog.h"

#include <cassert>

#include "engine/check.h"
#include "engine/execute.h"
#include "engine/movegen.h"
#include "engine/patterns.h"

namespace otak {

MoveLog moveLog;

void logMove(int ordinal) {
    if (moveLog.replaying) return;
    // Cannot happen (see kMoveLogRoom); a longer log would mean the rules are broken.
    if (moveLog.moveCount >= kMoveLogRoom) FatalError("Move log full");
    if (moveLog.moveCount == 0) moveLog.startSide = gamePosition[sideToMove];
    moveLog.ordinals[moveLog.moveCount++] = ordinal;
}

namespace {

bool atChoice(const BoardState& position) {
    const std::int32_t st = position[stage];
    return st == KasSelectChoiceFirst || st == KasSelectChoiceSecond || st == KasMoveChoice;
}

// Drops the last `drop` logged moves and replays the rest.
void replayWithout(BoardState& position, int drop) {
    moveLog.replaying = true;
    moveLog.moveCount = moveLog.moveCount > drop ? moveLog.moveCount - drop : 0;
    if (moveLog.loadedPattern != nullptr) loadPattern(*moveLog.loadedPattern);
    position[sideToMove] = moveLog.startSide;
    generateOpening(position);
    for (int k = 0; k < moveLog.moveCount; ++k) applyMove(position, moveLog.ordinals[k]);
    moveLog.replaying = false;
    assert(checkPosition(position) == nullptr);
}

}  // namespace

void undoTurn(BoardState& position) {
    int drop;
    if (position[sideToMove] == 0) {
        drop = 1;  // the human's last move
    } else if (atChoice(position)) {
        drop = 0;  // the half-made move was never logged
    } else {
        drop = 2;  // the computer's reply and the human's move before it
    }
    replayWithout(position, drop);
}

void undoLastMove(BoardState& position) { replayWithout(position, atChoice(position) ? 0 : 1); }

}  // namespace otak
