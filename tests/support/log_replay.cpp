/*
 * Replays the move log through the engine on the global game records, then compares the result
 * with a given position. The records are copied first and put back afterwards, so nothing else may
 * use them during the replay.
 */
#include "tests/support/log_replay.h"

namespace testboard {

otak::BoardState replayedLog() {
    const otak::BoardState keptPosition = otak::gamePosition;
    const otak::MoveList keptList = otak::moveLists[otak::kGameMoveList];
    const otak::MoveLog keptLog = otak::moveLog;

    // Set after the log was copied, so restoring the copy also restores this flag.
    otak::moveLog.replaying = true;
    otak::BoardState& replay = otak::loadPattern(*keptLog.loadedPattern);
    // An empty log has no first player yet: the game's own is the one to come.
    replay[otak::sideToMove] = keptLog.moveCount > 0 ? keptLog.startSide : keptPosition[otak::sideToMove];
    otak::generateOpening(replay);
    for (int k = 0; k < keptLog.moveCount; ++k) otak::applyMove(replay, keptLog.ordinals[k]);
    // Copied out before the restore, because replay refers to the game position that is about to
    // be overwritten.
    const otak::BoardState replayed = replay;

    otak::gamePosition = keptPosition;
    otak::moveLists[otak::kGameMoveList] = keptList;
    otak::moveLog = keptLog;
    return replayed;
}

std::string logMismatch(const otak::BoardState& position) {
    const std::int32_t stage = position[otak::stage];
    const bool choice =
        stage == otak::KasSelectChoiceFirst || stage == otak::KasSelectChoiceSecond || stage == otak::KasMoveChoice;
    // Without a loaded pattern there is nothing to replay, and replayedLog would dereference a
    // null pointer.
    if (choice || stage == otak::Scored || !otak::moveLog.loadedPattern) return "";
    const otak::BoardState replayed = replayedLog();
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        if (otak::unmarkedCode(position[otak::cells + cell]) != replayed[otak::cells + cell]) {
            return "the position is not what its log replays to, at cell " + std::to_string(cell);
        }
    }
    // Stops before the moves field, which names a list slot and is not part of the play.
    for (int k = otak::sideToMove; k < otak::moves; ++k) {
        if (position[k] != replayed[k]) return "field " + std::to_string(k) + " is not what the log replays to";
    }
    return "";
}

}  // namespace testboard
