// The column and row numbers around the board, numbered as the status line and the tooltips
// name the points ("column 5, row 9"): columns 1..11 from left to right along the top and
// bottom edges, rows 1..11 from top to bottom down the left and right ones. Each number
// stands on a small dark plate on the board's frame, so that it reads the same on every
// theme's border; the plates keep clear of every sprite and mark (they lie within the outer
// fifth of the margin), so that no cell or mark drawn later covers one.
//
// Plates are laid on whole pixels of the screen they are drawn for, and numbers are drawn at
// that screen's own pixels, so that both are sharp at any pixel ratio.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QRegion>
#include <QString>

#include <array>

struct BoardNumber {
    QRectF plate;  // in the window's units, its edges on the screen's pixels
    int number = 0;
    bool column = false;  // a column's number (top or bottom edge), else a row's
};

// Every number of a board of `cellSize` on a screen of `ratio`: the 11 columns' along the top
// and then along the bottom, and the 11 rows' down the left and then down the right.
std::array<BoardNumber, 44> boardNumbers(int cellSize, qreal ratio);

// The screen's pixels the numbers of a board of `cellSize` cover at `ratio`.
QRegion boardNumberPixels(int cellSize, qreal ratio);

// The numbers of a board of `cellSize` drawn by `painter`, which works in the window's units
// on a picture of `ratio`; only those whose plates meet `pixels` (the picture's pixels).
void drawBoardNumbers(QPainter& painter, int cellSize, qreal ratio, const QRegion& pixels);
