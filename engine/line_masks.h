// Bit masks of every row and column of a position: which cells are occupied, which hold
// a one-point piece and which a two-point piece. With them the runs beside a landing are
// found with a few bit operations instead of a walk along the line, and they are kept up
// to date cell by cell as moves are made and taken back, so no move rebuilds them.
#pragma once

#include <cstdint>

#include "engine/position.h"

namespace otak {

// A row's masks have bit c for column c; a column's have bit r for row r. A cell is
// occupied when it holds anything but Empty: a piece, a kas or Blocked. The border is
// occupied, so every scan along a line finds an occupied cell on both sides.
struct LineMasks {
    std::uint16_t rowOccupied[kRowWidth];
    std::uint16_t rowOne[kRowWidth];
    std::uint16_t rowTwo[kRowWidth];
    std::uint16_t columnOccupied[kRowWidth];
    std::uint16_t columnOne[kRowWidth];
    std::uint16_t columnTwo[kRowWidth];
};

bool operator==(const LineMasks& a, const LineMasks& b);

// The masks of a position, from scratch (a search's root, or a check).
void buildLineMasks(const BoardState& position, LineMasks& masks);

// One cell's code changes from `before` to `after`.
inline void changeCellInMasks(LineMasks& masks, int cell, std::int32_t before, std::int32_t after) {
    const int row = rowOf(cell);
    const int column = columnOf(cell);
    const std::uint16_t rowBit = static_cast<std::uint16_t>(1u << column);
    const std::uint16_t columnBit = static_cast<std::uint16_t>(1u << row);
    if ((before == Empty) != (after == Empty)) {
        masks.rowOccupied[row] ^= rowBit;
        masks.columnOccupied[column] ^= columnBit;
    }
    if ((before == OnePoint) != (after == OnePoint)) {
        masks.rowOne[row] ^= rowBit;
        masks.columnOne[column] ^= columnBit;
    }
    if ((before == TwoPoint) != (after == TwoPoint)) {
        masks.rowTwo[row] ^= rowBit;
        masks.columnTwo[column] ^= columnBit;
    }
}

}  // namespace otak
