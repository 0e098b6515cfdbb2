// Positions built for tests: boards drawn as text, and positions on an otherwise empty
// board at the kas-moving stage; with the readable forms of lists that expectations compare.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "otak.h"

namespace testboard {

using namespace otak;

// Eleven rows of eleven characters, row 1 first: P two-point, H one-point, K side 0's
// kas, k side 1's kas, '.' empty, '-' blocked. Its list is empty.
BoardState fromRows(std::initializer_list<const char*> rows, int side = 1, std::int32_t st = KasMove);

struct Piece {
    int row;
    int column;
    std::int32_t code;  // OnePoint or TwoPoint
};

// A position at the kas-moving stage on a board that is empty but for the given pieces and
// the two kases, with the given totals captured; its list is generated.
BoardState kasMoveBoard(int side, int captured0, int captured1, int kas0, int kas1,
                        std::initializer_list<Piece> pieces);

// A board where every line of play is two moves long: side 0 (kas at row 1 column 1)
// can capture one of two lone one-point pieces (four root moves), side 1 (kas at row 11
// column 11) then the other, and then side 0 cannot move. With `leftover` a 2x2 block of
// one-point pieces that nobody can capture stays on the board (4 points left).
BoardState twoMoveEnding(int captured0, int captured1, bool leftover);

// The cells of an entry as (row, column) text, e.g. "3,4 3,5", for readable expectations.
std::string cellsText(const MoveEntry& e);

// Each entry of the position's list as "key:cells".
std::vector<std::string> listText(const BoardState& p);

}  // namespace testboard
