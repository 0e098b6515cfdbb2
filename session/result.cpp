#include "session/result.h"

#include "engine/execute.h"

namespace session {

GameResult resultOf(const otak::BoardState& position) {
    GameResult result;
    if (position[otak::stage] != otak::GameOver) return result;
    // The scoring rule itself, on a copy: the forfeit is told exactly as it is applied.
    otak::BoardState scored = position;
    result.winner = otak::scoreGame(scored);
    result.points[0] = scored[otak::captured + 0];
    result.points[1] = scored[otak::captured + 1];
    result.pointsLeft = position[otak::pointsLeft];
    if (result.pointsLeft != 0) {
        result.forfeitSide = position[otak::sideToMove];
        result.forfeited = position[otak::captured + result.forfeitSide];
    }
    return result;
}

}  // namespace session
