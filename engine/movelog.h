// The record of the game in progress, kept as the ordinals of the moves made, and undo
// by loading the pattern again and replaying them.
#pragma once

#include "engine/position.h"

namespace otak {

struct Pattern;

// The longest game: two openings and two kas selections, then kas moves. The openings
// take 10 of the 120 pieces, and each kas selection turns one piece into a kas and
// captures at least one more, so at most 120 - 10 - 4 = 106 pieces remain for the kas
// moves, each of which captures at least one: 2 + 2 + 106 = 110 moves at most.
constexpr int kMoveLogRoom = 128;

struct MoveLog {
    bool replaying = false;
    std::int32_t moveCount = 0;
    std::int32_t startSide = 1;              // the first player of the logged game
    const Pattern* loadedPattern = nullptr;  // the pattern of the game in progress
    std::int32_t ordinals[kMoveLogRoom] = {};
};

extern MoveLog moveLog;

// Appends the ordinal of a completed move of the game position (nothing while replaying).
void logMove(int ordinal);

// Takes back the human's last turn, or the half-made move in a choice stage, and
// rebuilds the game position by replaying the rest of the log.
void undoTurn(BoardState& position);

// Takes back the last move whichever side made it, or the half-made move in a choice stage,
// and rebuilds the game position by replaying the rest of the log: two players at one board
// take back one move at a time.
void undoLastMove(BoardState& position);

}  // namespace otak
