// The marks the board view draws over the board, never in the position's cells: the
// keyboard's cursor, a hint (the piece or kas, its landing and what it captures) and, faintly,
// the computer's last move (where its piece or kas came from and the points it took).
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include <array>

#include "session/game.h"

enum class MarkKind {
    LastFrom,
    LastCapture,
    HintFrom,
    HintTo,
    HintCapture,
    Cursor,
    // A past position's move, the one played to reach it (blue circles) and, after a review,
    // the best move there (green squares).
    PlayedFrom,
    PlayedTo,
    PlayedCapture,
    BestFrom,
    BestTo,
    BestCapture,
};

struct BoardMark {
    int cell = -1;
    MarkKind kind = MarkKind::Cursor;
    friend bool operator==(const BoardMark&, const BoardMark&) = default;
};

// The marks of a moment, drawn in this order: the last move's, the hint's, the cursor.
struct BoardMarks {
    std::array<BoardMark, 32> marks{};
    int count = 0;
    void add(int cell, MarkKind kind);
    const BoardMark* begin() const { return marks.data(); }
    const BoardMark* end() const { return marks.data() + count; }
    friend bool operator==(const BoardMarks& a, const BoardMarks& b);
};

BoardMarks marksOf(const session::Game& game);

// The marks over a past position: the move `played` that led to it and, when shown, the best
// move `best` a review found in its stead (where it differs from the move played).
BoardMarks pastMarks(const session::ShownMove& played, const session::ShownMove& best);

// The square of the board a mark at `centre` may touch.
QRect markArea(QPoint centre, const QRect& bounds);

// One mark centred at `centre`; the painter's clip decides where it may draw.
void drawMark(QPainter& painter, QPoint centre, MarkKind kind);
