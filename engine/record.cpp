#include "engine/record.h"

#include <cassert>

#include "engine/check.h"
#include "engine/execute.h"
#include "engine/movegen.h"
#include "engine/patterns.h"

namespace otak {

namespace {

bool atChoice(const BoardState& position) {
    const std::int32_t st = position[stage];
    return st == KasSelectChoiceFirst || st == KasSelectChoiceSecond || st == KasMoveChoice;
}

// The mode of `kasJump` in force: a kas selection's list follows it at once.
void applySwitch(BoardState& position, std::int32_t kasJump) {
    position.rules.kasJump = kasJump;
    const std::int32_t st = position[stage];
    if (st != KasSelectFirst && st != KasSelectSecond) return;
    generateMoves(position);
    if (movesOf(position).entryCount == 0) position[stage] = GameOver;
}

void noteSwitch(GameRecord& record, const RuleSwitch& s) {
    RuleSwitch* last = record.switchCount > 0 ? &record.switches[record.switchCount - 1] : nullptr;
    if (last && last->atMove == s.atMove && last->inHand == s.inHand) {
        *last = s;
        return;
    }
    record.switches[record.switchCount++] = s;
}

// Keeps the first moves of the record, all but `drop`, and rebuilds the position after them.
// A switch made after them still holds: the last of them is made again there as the game
// makes one (held for the move, should it leave a kas selection without candidates).
void replayWithout(GameRecord& record, BoardState& position, int drop) {
    const int kept = record.moveCount - drop < 0 ? 0 : record.moveCount - drop;
    record.moveCount = kept;
    // The switches come in the order of the game, so those made later stand at the end.
    int later = -1;
    for (; record.switchCount > 0 && record.switches[record.switchCount - 1].atMove > kept; --record.switchCount) {
        if (later == -1) later = record.switches[record.switchCount - 1].kasJump;
    }
    [[maybe_unused]] const bool replayed = rebuildPosition(record, kept, position);
    if (later != -1) switchKasJump(record, position, later);
    assert(replayed && checkPosition(position) == nullptr);
}

}  // namespace

void beginRecord(GameRecord& record, BoardState& position, int patternIndex, const Rules& rules) {
    record = GameRecord{};
    record.patternIndex = patternIndex;
    record.rules = rules;
    record.firstSide = 1;
    loadPattern(position, patternTable[patternIndex], rules);
}

void handFirstMove(GameRecord& record, BoardState& position, int side) {
    if (record.moveCount != 0 || position[stage] != OpeningFirst) return;
    record.firstSide = side;
    position[sideToMove] = side;
    generateOpening(position);
}

void logMove(GameRecord& record, int ordinal) {
    // Cannot happen (see kMoveLogRoom); a longer record would mean the rules are broken.
    if (record.moveCount >= kMoveLogRoom) FatalError("Move log full");
    record.ordinals[record.moveCount++] = ordinal;
}

int playMove(GameRecord& record, BoardState& position, int index) {
    const int ordinal = applyMove(position, index, MoveMode::Play);
    if (ordinal >= 0) logMove(record, ordinal);
    return ordinal;
}

// At a kas selection, whether the side to move has a candidate under `kasJump`.
bool selectsUnder(const BoardState& position, std::int32_t kasJump) {
    const std::int32_t st = position[stage];
    if (st != KasSelectFirst && st != KasSelectSecond) return true;
    BoardState under = position;
    under.rules.kasJump = kasJump;
    generateMoves(under);
    return movesOf(under).entryCount > 0;
}

void switchKasJump(GameRecord& record, BoardState& position, int kasJump) {
    if (position.rules.kasJump == kasJump) return;
    if (atChoice(position) || !selectsUnder(position, kasJump)) {
        // The move in hand was listed under the old mode and ends so; and a side that the new
        // mode would leave without a kas selection (which would end the game at a click of the
        // mode) keeps the old mode's for this move. The new mode holds from the lists after it.
        position.rules.kasJump = kasJump;
        noteSwitch(record, {record.moveCount + 1, kasJump, 1});
        return;
    }
    // A switch still waiting for this move's end gives way to this one.
    while (record.switchCount > 0 && record.switches[record.switchCount - 1].inHand &&
           record.switches[record.switchCount - 1].atMove == record.moveCount + 1) {
        --record.switchCount;
    }
    applySwitch(position, kasJump);
    noteSwitch(record, {record.moveCount, kasJump, 0});
}

bool rebuildPosition(const GameRecord& record, int moves, BoardState& position) {
    loadPattern(position, patternTable[record.patternIndex], record.rules);
    position[sideToMove] = record.firstSide;
    generateOpening(position);
    if (moves > record.moveCount) moves = record.moveCount;
    if (moves < 0) moves = 0;
    // The switches come in the order they were made, which is the order of the game.
    int s = 0;
    const RuleSwitch* switches = record.switches;
    for (int k = 0;; ++k) {
        for (; s < record.switchCount && !switches[s].inHand && switches[s].atMove == k; ++s) {
            applySwitch(position, switches[s].kasJump);
        }
        if (k == moves) return true;
        // Made while this move was in hand: what it lists follows the new mode already.
        for (; s < record.switchCount && switches[s].inHand && switches[s].atMove == k + 1; ++s) {
            position.rules.kasJump = switches[s].kasJump;
        }
        const int ordinal = record.ordinals[k];
        if (ordinal < 0 || ordinal >= movesOf(position).entryCount) return false;
        applyMove(position, ordinal, MoveMode::Replay);
    }
}

void undoTurn(GameRecord& record, BoardState& position) {
    int drop;
    if (position[sideToMove] == 0) {
        drop = 1;  // the human's last move
    } else if (atChoice(position)) {
        drop = 0;  // the half-made move was never recorded
    } else {
        drop = 2;  // the computer's reply and the human's move before it
    }
    replayWithout(record, position, drop);
}

void takeBackTo(GameRecord& record, BoardState& position, int moves) {
    replayWithout(record, position, record.moveCount - (moves < 0 ? 0 : moves));
}

void undoLastMove(GameRecord& record, BoardState& position) {
    replayWithout(record, position, atChoice(position) ? 0 : 1);
}

}  // namespace otak
