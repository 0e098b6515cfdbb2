#include "window/movepath.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// A path's shapes, in the window's units about points on their pixels' middles.
constexpr double kShaftHalf = 2.5;  // the arrow's shaft, its body 5 units wide
constexpr double kEdge = 2;         // the dark edge round every body
constexpr double kHeadLength = 11;
constexpr double kHeadHalf = 7;
constexpr double kFrameHalf = 17;  // a column's frame, just outside its pieces
constexpr double kFrameWidth = 3;

// Where an arrow leaves its first point and stops short of its last: at the rings drawn
// there, the last move's small one where its kas was and large one round where it stands, a
// hint's large one round the piece to take up and small one on the landing.
struct Ends {
    double start, stop;
};
Ends endsOf(MarkKind kind) { return kind == MarkKind::HintPath ? Ends{17.5, 10.5} : Ends{8.5, 17.5}; }

struct Colours {
    QColor body, edge;
};
Colours coloursOf(MarkKind kind) {
    return kind == MarkKind::HintPath || kind == MarkKind::HintColumn ? Colours{kHint, kHintEdge}
                                                                      : Colours{kLastMove, kLastMoveEdge};
}

// `units` moved to the nearest edge between two pixels of a screen of `ratio`.
double onEdge(double units, qreal ratio) { return std::round(units * ratio) / ratio; }

// The line about which a stroke of `width` pixels has both its edges on whole pixels.
double lineFor(double units, double width, qreal ratio) {
    return (std::round(units * ratio - width / 2) + width / 2) / ratio;
}

// A shape laid along the move: `along` from the first point towards the second, `across` to
// its left; the points themselves at their pixels' middles.
struct Frame {
    QPointF origin;
    QPointF axis;  // a unit step along the move
    QPointF at(double along, double across) const {
        return origin + axis * along + QPointF(-axis.y(), axis.x()) * across;
    }
};

void drawArrow(QPainter& painter, QPointF from, QPointF to, MarkKind kind, qreal ratio) {
    const QPointF step = to - from;
    const double length = std::hypot(step.x(), step.y());
    const Ends ends = endsOf(kind);
    const double start = ends.start, tip = length - ends.stop;
    if (tip - start < 4) return;
    const double neck = tip - std::min(kHeadLength, (tip - start) * 0.55);
    const Frame frame{from, step / length};
    QPolygonF body({frame.at(start, -kShaftHalf), frame.at(neck, -kShaftHalf), frame.at(neck, -kHeadHalf),
                    frame.at(tip, 0), frame.at(neck, kHeadHalf), frame.at(neck, kShaftHalf),
                    frame.at(start, kShaftHalf)});
    // Along a row or a column, as every move goes: the shaft's sides, its end and the head's
    // back on whole pixels.
    if (step.x() == 0 || step.y() == 0) {
        const bool row = step.y() == 0;
        for (const int i : {0, 1, 5, 6})
            (row ? body[i].ry() : body[i].rx()) = onEdge(row ? body[i].y() : body[i].x(), ratio);
        for (const int i : {0, 1, 2, 4, 5, 6})
            (row ? body[i].rx() : body[i].ry()) = onEdge(row ? body[i].x() : body[i].y(), ratio);
    }
    const Colours colours = coloursOf(kind);
    // The edge as a stroke twice its width round the body: exactly the body grown by it.
    const double edge = std::max(1.0, std::round(kEdge * ratio)) / ratio;
    painter.setPen(QPen(colours.edge, 2 * edge, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(colours.edge);
    painter.drawPolygon(body);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.body);
    painter.drawPolygon(body);
}

void drawColumnFrame(QPainter& painter, QPointF from, QPointF to, MarkKind kind, qreal ratio) {
    const Colours colours = coloursOf(kind);
    const double body = std::max(1.0, std::round(kFrameWidth * ratio));
    const double edge = std::max(1.0, std::round(kEdge / 2 * ratio));
    // The frame's line, so that its straight sides lie on whole pixels.
    const double left = lineFor(std::min(from.x(), to.x()) - kFrameHalf, body, ratio);
    const double right = lineFor(std::max(from.x(), to.x()) + kFrameHalf, body, ratio);
    const double top = lineFor(std::min(from.y(), to.y()) - kFrameHalf, body, ratio);
    const double bottom = lineFor(std::max(from.y(), to.y()) + kFrameHalf, body, ratio);
    const QRectF outline(QPointF(left, top), QPointF(right, bottom));
    const double radius = std::min(outline.width(), outline.height()) / 2;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colours.edge, (body + 2 * edge) / ratio));
    painter.drawRoundedRect(outline, radius, radius);
    painter.setPen(QPen(colours.body, body / ratio));
    painter.drawRoundedRect(outline, radius, radius);
}

}  // namespace

void edgedRing(QPainter& painter, QPointF centre, double radius, const QColor& body, const QColor& edge, double width) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(edge, width + 2));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(body, width));
    painter.drawEllipse(centre, radius, radius);
}

void edgedCross(QPainter& painter, QPointF centre, double reach, const QColor& body, const QColor& edge, double width) {
    const QPointF a(reach, reach), b(reach, -reach);
    for (const auto& [colour, w] : {std::pair{edge, width + 2}, std::pair{body, width}}) {
        painter.setPen(QPen(colour, w, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre - a, centre + a);
        painter.drawLine(centre - b, centre + b);
    }
}

bool isPath(MarkKind kind) {
    return kind == MarkKind::LastPath || kind == MarkKind::LastColumn || kind == MarkKind::HintPath ||
           kind == MarkKind::HintColumn;
}

QRect pathArea(QPoint from, QPoint to, const QRect& bounds) {
    return markArea(from, bounds).united(markArea(to, bounds));
}

void drawPath(QPainter& painter, QPoint from, QPoint to, MarkKind kind) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal ratio = painter.device()->devicePixelRatioF();
    // On the middles of the points' pixels, where the sprites' middles are.
    const QPointF a = QPointF(from) + QPointF(0.5, 0.5), b = QPointF(to) + QPointF(0.5, 0.5);
    if (kind == MarkKind::LastColumn || kind == MarkKind::HintColumn) {
        drawColumnFrame(painter, a, b, kind, ratio);
    } else {
        drawArrow(painter, a, b, kind, ratio);
    }
    painter.restore();
}
