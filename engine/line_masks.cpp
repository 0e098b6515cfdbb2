#include "engine/line_masks.h"

#include <cstring>

namespace otak {

bool operator==(const LineMasks& a, const LineMasks& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void buildLineMasks(const BoardState& position, LineMasks& masks) {
    // Rows 13 to 15 do not exist; their bits count as occupied so that no column scan
    // could ever pass the bottom border.
    for (int k = 0; k < kRowWidth; ++k) {
        masks.rowOccupied[k] = 0;
        masks.rowOne[k] = 0;
        masks.rowTwo[k] = 0;
        masks.columnOccupied[k] = 0xE000;
        masks.columnOne[k] = 0;
        masks.columnTwo[k] = 0;
    }
    for (int cell = 0; cell < kCellCount; ++cell) changeCellInMasks(masks, cell, Empty, position[cells + cell]);
}

}  // namespace otak
