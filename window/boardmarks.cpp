/*
 * Decides which cells of the board carry a mark and paints those marks. marksOf builds the list
 * from the game's last move, hint and cursor, and two such lists can be compared for a change.
 * markArea gives the pixels one mark may cover and drawMark paints it; the two must agree, as a
 * mark drawn beyond kMarkReach would spill out of its area.
 */
#include "window/boardmarks.h"

#include <algorithm>

namespace {

// Marks reach this far from their point, about half the smallest cell size.
constexpr int kMarkReach = 21;

}  // namespace

void BoardMarks::add(int cell, MarkKind kind) {
    if (cell < 0 || count >= int(marks.size())) return;
    marks[count++] = {cell, kind};
}

// The counts are compared first, as std::equal reads as many entries from b as a has. Order
// matters: the same marks in another order are unequal.
bool operator==(const BoardMarks& a, const BoardMarks& b) {
    return a.count == b.count && std::equal(a.begin(), a.end(), b.begin());
}

BoardMarks marksOf(const session::Game& game) {
    BoardMarks marks;
    if (!game.started()) return marks;
    const session::ShownMove& last = game.lastMove();
    if (last.shown()) {
        // In the opening nothing moved: the column taken says it all.
        if (last.from != last.to) marks.add(last.from, MarkKind::LastFrom);
        for (int k = 0; k < last.capturedCount; ++k) marks.add(last.captured[k], MarkKind::LastCapture);
    }
    const session::ShownMove& hint = game.hint();
    if (hint.shown()) {
        for (int k = 0; k < hint.capturedCount; ++k) marks.add(hint.captured[k], MarkKind::HintCapture);
        if (hint.from != hint.to) {
            marks.add(hint.from, MarkKind::HintFrom);
            marks.add(hint.to, MarkKind::HintTo);
        }
    }
    if (game.cursorShown()) marks.add(game.cursorCell(), MarkKind::Cursor);
    return marks;
}

// A square of 43 pixels around the centre, cut to the bounds: a centre at x 100 covers 79 to 121.
QRect markArea(QPoint centre, const QRect& bounds) {
    return QRect(centre.x() - kMarkReach, centre.y() - kMarkReach, 2 * kMarkReach + 1, 2 * kMarkReach + 1)
        .intersected(bounds);
}

void drawMark(QPainter& painter, QPoint centre, MarkKind kind) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QPointF c(centre);
    // Every mark has a dark edge and a light body, so it shows on light and dark themes.
    auto ring = [&](double radius, const QColor& body, double width) {
        // Two pixels wider than the body, so one dark pixel shows on either side of it; the edge
        // takes the body's alpha, so a faint mark has a faint edge.
        painter.setPen(QPen(QColor(0, 0, 0, body.alpha()), width + 2));
        painter.drawEllipse(c, radius, radius);
        painter.setPen(QPen(body, width));
        painter.drawEllipse(c, radius, radius);
    };
    switch (kind) {
    case MarkKind::LastFrom:
        ring(7, QColor(120, 190, 255, 150), 2);
        break;
    case MarkKind::LastCapture:
        ring(5, QColor(255, 150, 110, 140), 2);
        break;
    case MarkKind::HintFrom:
        ring(14, QColor(60, 230, 110), 3);
        break;
    case MarkKind::HintTo:
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(60, 230, 110, 150));
        painter.drawEllipse(c, 9, 9);
        painter.setBrush(Qt::NoBrush);
        ring(9, QColor(60, 230, 110), 2);
        break;
    case MarkKind::HintCapture:
        ring(11, QColor(60, 230, 110, 220), 2);
        break;
    case MarkKind::Cursor:
        // The widest mark: radius 17 plus half the dark stroke of 5 reaches 19.5, inside
        // kMarkReach.
        ring(17, QColor(255, 215, 0), 3);
        break;
    }
    painter.restore();
}
