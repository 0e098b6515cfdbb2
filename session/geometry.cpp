#include "session/geometry.h"

#include "engine/position.h"

namespace session {

int cellSizeForScreen(int screenHeight) { return screenHeight < kSmallScreenHeight ? kSmallCellSize : kLargeCellSize; }

Point cellToPixel(int cell, int cellSize) { return {otak::columnOf(cell) * cellSize, otak::rowOf(cell) * cellSize}; }

bool withinRadius(int px, int py, int x, int y, int r) {
    const long long dx = static_cast<long long>(px) - x;
    const long long dy = static_cast<long long>(py) - y;
    return dx * dx + dy * dy <= static_cast<long long>(r) * r;
}

int pixelToCell(int x, int y, int cellSize) {
    // Division truncates toward zero, so a pointer left of or above the board's first half
    // cell lands in column or row 0 and never hits.
    const int column = (x + cellSize / 2) / cellSize;
    const int row = (y + cellSize / 2) / cellSize;
    if (column < 1 || column > 11 || row < 1 || row > 11) return -1;
    const int cell = otak::cellAt(row, column);
    const Point point = cellToPixel(cell, cellSize);
    return withinRadius(point.x, point.y, x, y, kHitRadius) ? cell : -1;
}

}  // namespace session
