// The marks the board view draws over the board, never in the position's cells: the
// keyboard's cursor, a hint (the piece or kas, its landing and what it captures) and the
// computer's last move (where its piece or kas came from, where it landed and the points it
// took). A hint and the last move are each drawn as a path from where the piece or kas came to
// where it lands (window/movepath.h), or round the column an opening takes, under the marks on
// its ends and on the points captured.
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
    // The paths of the last move and of a hint: an arrow from the piece's or kas's point to its
    // landing, or a frame round the column an opening takes; and the last move's landing.
    LastPath,
    LastColumn,
    HintPath,
    HintColumn,
    LastTo,
    // A gesture the game refused, outlined for a moment; and with "Show Possible Moves" on, what
    // may be taken up, taken or chosen, and the landings of what is carried (window/movehelp.h).
    Refused,
    PossibleMove,
    PossibleLanding,
};

struct BoardMark {
    int cell = -1;
    MarkKind kind = MarkKind::Cursor;
    int to = -1;  // a path's far end (its cell), from `cell`; -1 for a mark of one point
    friend bool operator==(const BoardMark&, const BoardMark&) = default;
};

// The marks of a moment, drawn in this order: the last move's, the hint's, the cursor.
struct BoardMarks {
    // Room for the possible moves of an opening (eleven columns of five) beside all the rest.
    std::array<BoardMark, 128> marks{};
    int count = 0;
    void add(int cell, MarkKind kind);
    // A path of `kind` from `from` to `to`.
    void addPath(int from, int to, MarkKind kind);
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
