/*
 * Rebuilds a position from its record alone and compares the live one with it in order: cells,
 * fields from the side to move on, then rules. The first difference found ends the comparison and
 * becomes the text returned.
 */
#include "tests/support/record_replay.h"

namespace testboard {

otak::BoardState replayedRecord(const otak::GameRecord& record) {
    otak::BoardState replayed;
    otak::rebuildPosition(record, record.moveCount, replayed);
    return replayed;
}

std::string recordMismatch(const otak::GameRecord& record, const otak::BoardState& position) {
    const std::int32_t stage = position[otak::stage];
    const bool choice =
        stage == otak::KasSelectChoiceFirst || stage == otak::KasSelectChoiceSecond || stage == otak::KasMoveChoice;
    if (choice || stage == otak::Scored) return "";
    const otak::BoardState replayed = replayedRecord(record);
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        // Marks are stripped from the live cell only, so a mark on a replayed cell would count as
        // a difference.
        if (otak::unmarkedCode(position[otak::cells + cell]) != replayed[otak::cells + cell]) {
            return "the position is not what its record replays to, at cell " + std::to_string(cell);
        }
    }
    for (int k = otak::sideToMove; k < otak::kBoardFields; ++k) {
        if (position[k] != replayed[k]) return "field " + std::to_string(k) + " is not what the record replays to";
    }
    // A switch waiting for the end of the next move holds in the game already.
    otak::Rules rules = replayed.rules;
    const int switches = record.switchCount;
    // With 5 moves recorded, a last switch in hand for move 6 is laid over the replayed rules; one
    // for move 5 is left to the replay.
    if (switches > 0 && record.switches[switches - 1].inHand &&
        record.switches[switches - 1].atMove == record.moveCount + 1) {
        rules.kasJump = record.switches[switches - 1].kasJump;
    }
    if (!(position.rules == rules)) return "the rules are not what the record replays to";
    return "";
}

}  // namespace testboard
