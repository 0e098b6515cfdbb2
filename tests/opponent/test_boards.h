// Positions for the opponent's tests: hand-made boards whose values are known, and
// positions reached by random play.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>

#include "otak.h"

namespace testboards {

struct Piece {
    int row;
    int column;
    std::int32_t code;  // otak::OnePoint or otak::TwoPoint
};

// The game position at the kas-moving stage on a board that is empty but for the given
// pieces and the two kases, with the given totals captured; its list is generated.
otak::BoardState& kasMoveBoard(int side, int captured0, int captured1, int kas0, int kas1,
                               std::initializer_list<Piece> pieces);

// A board where every line of play is two moves long: side 0 (kas at row 1 column 1)
// can capture one of two lone one-point pieces (four root moves), side 1 (kas at row 11
// column 11) then the other, and then side 0 cannot move. With `leftover` a 2x2 block of
// one-point pieces that nobody can capture stays on the board (4 points left).
otak::BoardState& twoMoveEnding(int captured0, int captured1, bool leftover);

// The game position after `moves` random whole moves (fewer if the game ends) from a
// random pattern with random settings; its list is generated.
otak::BoardState& randomPosition(std::mt19937& random, int moves);

// One search with no deadline, in the SearchScope of its root.
int searchWithoutDeadline(int depth);

}  // namespace testboards
