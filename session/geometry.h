// The board's geometry in pixels: the board side for a cell size, the point of each cell,
// and the hit test that finds the cell under a pointer. Row 1 is at the top; one cell's
// width of margin surrounds the 11 x 11 points.
#pragma once

namespace session {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Pixels between neighbouring points: 44, or 40 on screens less than 572 pixels high.
constexpr int kLargeCellSize = 44;
constexpr int kSmallCellSize = 40;
constexpr int kSmallScreenHeight = 572;  // screens below this height get the small cells
int cellSizeForScreen(int screenHeight);

// The side of the square board: twelve cells and the last pixel.
constexpr int boardSide(int cellSize) { return 12 * cellSize + 1; }

// The point of a cell: x = column * cellSize, y = row * cellSize.
Point cellToPixel(int cell, int cellSize);

// True when (x, y) lies within r pixels of (px, py).
bool withinRadius(int px, int py, int x, int y, int r);

// A pointer hits a cell within this many pixels of its point, whatever the cell size.
constexpr int kHitRadius = 14;

// The cell among the 11 x 11 points whose point lies within kHitRadius of (x, y), or -1.
int pixelToCell(int x, int y, int cellSize);

}  // namespace session
