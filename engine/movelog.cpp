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

void undoTurn(BoardState& position) {
    moveLog.replaying = true;
    int drop;
    const std::int32_t st = position[stage];
    if (position[sideToMove] == 0) {
        drop = 1;  // the human's last move
    } else if (st == KasSelectChoiceFirst || st == KasSelectChoiceSecond || st == KasMoveChoice) {
        drop = 0;  // the half-made move was never logged
    } else {
        drop = 2;  // the computer's reply and the human's move before it
    }
    moveLog.moveCount = moveLog.moveCount > drop ? moveLog.moveCount - drop : 0;
    if (moveLog.loadedPattern != nullptr) loadPattern(*moveLog.loadedPattern);
    position[sideToMove] = moveLog.startSide;
    generateOpening(position);
    for (int k = 0; k < moveLog.moveCount; ++k) applyMove(position, moveLog.ordinals[k]);
    moveLog.replaying = false;
    assert(checkPosition(position) == nullptr);
}

}  // namespace otak
