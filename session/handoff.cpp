/*
 * Works from the position's stage and side to move, changing nothing: the stage decides whether a
 * choice is due and how a move's key becomes cells.
 */
#include "session/handoff.h"

#include "session/stages.h"

namespace session {

bool computerChoosesNow(const otak::BoardState& position, bool demoRunning, bool computerReplies) {
    if (!demoRunning && position[otak::sideToMove] != 0) return false;
    const std::int32_t stage = position[otak::stage];
    if (!startsAMove(stage)) return false;
    if (!computerReplies) return false;
    // A kas with no landing leaves nothing to choose, so an empty list gives false here.
    return !(stage == otak::KasMove && otak::movesOf(position).entryCount == 0);
}

MovePath movePath(const otak::BoardState& position, const otak::MoveEntry& entry) {
    const int side = position[otak::sideToMove];
    const std::int32_t stage = position[otak::stage];
    if (isOpening(stage)) {
        // Key 4 for side 1 gives cellAt(11, 4) at both ends.
        const int cell = otak::cellAt(side == 0 ? 1 : 11, entry.key);
        return {cell, cell};
    }
    if (isKasSelection(stage)) {
        return {entry.key, otak::cellAt(otak::rowOf(entry.key), position[otak::kasColumn + side])};
    }
    return {position[otak::kasCell + side], entry.key};
}

}  // namespace session
