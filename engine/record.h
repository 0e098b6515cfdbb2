// The record of a game: its pattern, the rules it started under and every switch of the
// kas-selection mode during it, the side that moved first, and the ordinals of the moves
// made. Any position the game passed through is rebuilt from it by replaying, which is also
// how a move is taken back. A record is a plain value: rebuilding a position from it touches
// nothing but the position it is given.
#pragma once

#include "engine/position.h"

namespace otak {

// The longest game: two openings and two kas selections, then kas moves. The openings
// take 10 of the 120 pieces, and each kas selection turns one piece into a kas and
// captures at least one more, so at most 120 - 10 - 4 = 106 pieces remain for the kas
// moves, each of which captures at least one: 2 + 2 + 106 = 110 moves at most.
constexpr int kMoveLogRoom = 128;

// The kas-selection mode switched during a game: the lists listed once `atMove` moves have
// been made (the list then in force included, at a kas selection) follow `kasJump`. A switch
// that came while move `atMove` was in hand (a choice among its captures) leaves that move's
// own list as it was, and only what is listed after it follows the new mode.
struct RuleSwitch {
    std::int32_t atMove;
    std::int32_t kasJump;
    std::int32_t inHand;  // nonzero: it came while move atMove was in hand
};

struct GameRecord {
    std::int32_t patternIndex = 0;  // into patternTable
    Rules rules;                    // as the game began
    std::int32_t firstSide = 1;     // the side that makes the first opening capture
    std::int32_t moveCount = 0;
    std::int32_t ordinals[kMoveLogRoom] = {};
    // In the order they came; of those with the same atMove and inHand, only the last.
    std::int32_t switchCount = 0;
    RuleSwitch switches[2 * (kMoveLogRoom + 1)] = {};
};

// A new game of pattern `patternIndex` (0 .. kPatternCount - 1) under `rules`, side 1 to
// move, into an empty record and `position`.
void beginRecord(GameRecord& record, BoardState& position, int patternIndex, const Rules& rules);

// Hands the first move to `side`, before any move is made: the opening list is listed for it.
// Nothing happens once a move is made.
void handFirstMove(GameRecord& record, BoardState& position, int side);

// Plays entry `index` of the position's list as a move of the game (MoveMode::Play) and keeps
// it in the record once it is complete. Returns applyMove's answer.
int playMove(GameRecord& record, BoardState& position, int index);

// Keeps the ordinal of a completed move of the game.
void logMove(GameRecord& record, int ordinal);

// The kas-selection mode switched in the game from now on: at a kas selection its list is
// listed again under the new mode. In a choice among alternatives the move in hand ends under
// the old mode, and a side that the new mode would leave without any kas selection keeps the
// old mode's for this move: there the switch holds for what the move lists (a switch "in
// hand").
void switchKasJump(GameRecord& record, BoardState& position, int kasJump);

// The position once the record's first `moves` moves (all of them, if it has fewer) have been
// replayed, with the switches made before the next move, into `position`. False when an
// ordinal is not in the list it is replayed on: the position then stands after the moves
// before it.
bool rebuildPosition(const GameRecord& record, int moves, BoardState& position);

// Takes back the human's last turn, or the half-made move in a choice stage, and rebuilds
// the game position by replaying the rest of the record.
void undoTurn(GameRecord& record, BoardState& position);

// Takes the game back to the position after its first `moves` moves (0 .. the record's
// count; a half-made move in a choice stage is taken back with the rest): the record keeps
// those moves alone, and the position is rebuilt from it as an undo rebuilds it. A switch of
// the kas-selection mode made after them still holds, as after an undo.
void takeBackTo(GameRecord& record, BoardState& position, int moves);

// Takes back the last move whichever side made it, or the half-made move in a choice stage,
// and rebuilds the position by replaying the rest of the record: two players at one board
// take back one move at a time.
void undoLastMove(GameRecord& record, BoardState& position);

}  // namespace otak
