#include "window/boardmarks.h"

#include <QPolygonF>

#include <algorithm>

#include "session/stages.h"
#include "window/movehelp.h"
#include "window/movepath.h"

namespace {

// Marks reach this far from their point, about half the smallest cell size.
constexpr int kMarkReach = 21;

// A past position's marks: the move played in blue, the best move in green.
constexpr QColor kPlayed(90, 170, 255);
constexpr QColor kBest(60, 230, 110);

// The path of `move`: from where its piece or kas came to where it lands; in the opening,
// where nothing moves, round the column taken, from its top point to its bottom one. A
// choice among captures has moved already and shows its captures alone.
void addMovePath(BoardMarks& marks, const session::ShownMove& move, MarkKind path, MarkKind column) {
    if (session::isOpening(move.stage)) {
        if (move.capturedCount == 0) return;
        const auto byRow = [](int a, int b) { return otak::rowOf(a) < otak::rowOf(b); };
        const auto [top, bottom] = std::minmax_element(move.captured, move.captured + move.capturedCount, byRow);
        marks.addPath(*top, *bottom, column);
    } else if (move.from != move.to) {
        marks.addPath(move.from, move.to, path);
    }
}

}  // namespace

void BoardMarks::add(int cell, MarkKind kind) {
    if (cell < 0 || count >= int(marks.size())) return;
    marks[count++] = {cell, kind};
}

void BoardMarks::addPath(int from, int to, MarkKind kind) {
    if (from < 0 || to < 0 || count >= int(marks.size())) return;
    marks[count++] = {from, kind, to};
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
        addMovePath(marks, last, MarkKind::LastPath, MarkKind::LastColumn);
        if (last.from != last.to) {
            marks.add(last.from, MarkKind::LastFrom);
            marks.add(last.to, MarkKind::LastTo);
        }
        for (int k = 0; k < last.capturedCount; ++k) marks.add(last.captured[k], MarkKind::LastCapture);
    }
    const session::ShownMove& hint = game.hint();
    if (hint.shown()) {
        addMovePath(marks, hint, MarkKind::HintPath, MarkKind::HintColumn);
        for (int k = 0; k < hint.capturedCount; ++k) marks.add(hint.captured[k], MarkKind::HintCapture);
        if (hint.from != hint.to) {
            marks.add(hint.from, MarkKind::HintFrom);
            marks.add(hint.to, MarkKind::HintTo);
        }
    }
    if (game.cursorShown()) marks.add(game.cursorCell(), MarkKind::Cursor);
    addRefusalCue(marks, game);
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

// A square of 43 pixels around the centre, cut to the bounds: a centre at x 100 covers 79 to 121.
QRect markArea(QPoint centre, const QRect& bounds) {
    return QRect(centre.x() - kMarkReach, centre.y() - kMarkReach, 2 * kMarkReach + 1, 2 * kMarkReach + 1)
        .intersected(bounds);
}

void drawMark(QPainter& painter, QPoint centre, MarkKind kind) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // On the middle of the point's pixel, where the sprites' middles are.
    const QPointF c = QPointF(centre) + QPointF(0.5, 0.5);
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
    // The last move and a hint as their paths show them: a ring where the piece or kas was
    // taken up, a larger one round where it lands, and the points it captures crossed out (the
    // last move's, now empty) or ringed (a hint's, still to be taken).
    case MarkKind::LastFrom:
        edgedRing(painter, c, 7, kLastMove, kLastMoveEdge, 3);
        break;
    case MarkKind::LastTo:
        edgedRing(painter, c, 16, kLastMove, kLastMoveEdge, 3);
        break;
    case MarkKind::LastCapture:
        edgedCross(painter, c, 5, kTaken, kTakenEdge, 3);
        break;
    case MarkKind::HintFrom:
        edgedRing(painter, c, 16, kHint, kHintEdge, 3);
        break;
    case MarkKind::HintTo:
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(kHint.red(), kHint.green(), kHint.blue(), 140));
        painter.drawEllipse(c, 9, 9);
        painter.setBrush(Qt::NoBrush);
        edgedRing(painter, c, 9, kHint, kHintEdge, 3);
        break;
    case MarkKind::HintCapture:
        edgedRing(painter, c, 12, kHint, kHintEdge, 2);
        break;
    case MarkKind::LastPath:
    case MarkKind::LastColumn:
    case MarkKind::HintPath:
    case MarkKind::HintColumn:
        break;  // drawPath's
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
    case MarkKind::Refused:
    case MarkKind::PossibleMove:
    case MarkKind::PossibleLanding:
        drawHelpMark(painter, c, kind);
        break;
    }
    painter.restore();
}
