#include "window/boardmarks.h"

#include <QPolygonF>

#include <algorithm>

namespace {

// Marks reach this far from their point, about half the smallest cell size.
constexpr int kMarkReach = 21;

// A past position's marks: the move played in blue, the best move in green.
constexpr QColor kPlayed(90, 170, 255);
constexpr QColor kBest(60, 230, 110);

}  // namespace

void BoardMarks::add(int cell, MarkKind kind) {
    if (cell < 0 || count >= int(marks.size())) return;
    marks[count++] = {cell, kind};
}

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

BoardMarks pastMarks(const session::ShownMove& played, const session::ShownMove& best) {
    BoardMarks marks;
    if (played.shown()) {
        for (int k = 0; k < played.capturedCount; ++k) marks.add(played.captured[k], MarkKind::PlayedCapture);
        if (played.from != played.to) {
            marks.add(played.from, MarkKind::PlayedFrom);
            marks.add(played.to, MarkKind::PlayedTo);
        }
    }
    const bool same = best.shown() && played.shown() && best.from == played.from && best.to == played.to &&
                      best.capturedCount == played.capturedCount &&
                      std::equal(best.captured, best.captured + best.capturedCount, played.captured);
    if (best.shown() && !same) {
        for (int k = 0; k < best.capturedCount; ++k) marks.add(best.captured[k], MarkKind::BestCapture);
        if (best.from != best.to) {
            if (!played.shown() || best.from != played.from) marks.add(best.from, MarkKind::BestFrom);
            marks.add(best.to, MarkKind::BestTo);
        }
    }
    return marks;
}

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
        painter.setPen(QPen(QColor(0, 0, 0, body.alpha()), width + 2));
        painter.drawEllipse(c, radius, radius);
        painter.setPen(QPen(body, width));
        painter.drawEllipse(c, radius, radius);
    };
    // A square of half side `half`, turned by `degrees` (45: a diamond), edged as a ring is.
    auto square = [&](double half, double degrees, const QColor& body, double width) {
        painter.save();
        painter.translate(c);
        painter.rotate(degrees);
        const QRectF r(-half, -half, 2 * half, 2 * half);
        painter.setPen(QPen(QColor(0, 0, 0, body.alpha()), width + 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(r);
        painter.setPen(QPen(body, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(r);
        painter.restore();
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
        ring(17, QColor(255, 215, 0), 3);
        break;
    case MarkKind::PlayedFrom:
        ring(9, kPlayed, 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kPlayed);
        painter.drawEllipse(c, 3, 3);
        break;
    case MarkKind::PlayedTo:
        ring(17, kPlayed, 3);
        break;
    case MarkKind::PlayedCapture:
        ring(6, kPlayed, 2);
        break;
    case MarkKind::BestFrom:
        square(10, 0, kBest, 2);
        break;
    case MarkKind::BestTo:
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(kBest.red(), kBest.green(), kBest.blue(), 110));
        painter.drawPolygon(
            QPolygonF({c + QPointF(0, -16), c + QPointF(16, 0), c + QPointF(0, 16), c + QPointF(-16, 0)}));
        painter.setBrush(Qt::NoBrush);
        square(12, 45, kBest, 3);
        break;
    case MarkKind::BestCapture:
        square(13, 0, kBest, 2);
        break;
    }
    painter.restore();
}
