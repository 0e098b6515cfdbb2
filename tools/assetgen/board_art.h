#pragma once
// Board pictures: 529 x 529 (twelve 44-pixel cells and one), the game's lines drawn
// pixel-exact through the points at 44, 88, ... 484, as the game's own line drawing
// lays them out: full rows and columns, the middle ones and both diagonals broken
// around the blocked centre.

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

QImage sandBoard();    // the built-in board: sand, a songket border, a star at the centre
QImage woodBoard();    // chengal wood with a marquetry border
QImage marbleBoard();  // white marble with a green marble and brass border
