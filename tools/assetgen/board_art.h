#pragma once
// Board pictures: 529 x 529 (twelve 44-pixel cells and one), the game's lines drawn
// pixel-exact through the points at 44, 88, ... 484, as the game's own line drawing
// lays them out: full rows and columns, the middle ones and both diagonals broken
// around the blocked centre. At scale 2 the same board is drawn on 1058 x 1058 pixels:
// the rows and columns two pixels wide over exactly the 1x line's area, the diagonals
// smoothed, the frame and the grain at that resolution.

#include <QImage>
#include <QPoint>
#include <vector>

constexpr int kCell = 44;
constexpr int kBoardSide = 12 * kCell + 1;  // 529

struct GridSegment {
    QPoint from, to;  // pixel points, on the 44-pixel grid
};

// The board's lines in drawing order.
std::vector<GridSegment> boardSegments();

QImage sandBoard(int scale = 1);    // the built-in board: sand, a songket border, a star at the centre
QImage woodBoard(int scale = 1);    // chengal wood with a marquetry border
QImage marbleBoard(int scale = 1);  // white marble with a green marble and brass border
