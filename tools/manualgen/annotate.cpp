/*
 * Draws a scripted picture in two stages: the plain or titled board diagram first, then the marks
 * over it in a fixed order, from tinted columns up to the arrow and the numbers below the board.
 * The marks are placed in unscaled board units, and the painter is scaled once at the start, so
 * none of the helpers needs to know the scale. They share that painter and leave its pen and brush
 * changed; each sets what it needs before drawing.
 */
#include "tools/manualgen/annotate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <iterator>

#include "render/diagram.h"

namespace manualgen {

namespace {

constexpr int kCell = kDiagramCell;
constexpr int kNumbersStrip = 34;  // room below the board for the column numbers

// One look per alternative capture; the captions name them by colour.
struct RingStyle {
    QColor colour;
    Qt::PenStyle line;
};
const RingStyle kRingStyles[] = {
    {QColor(214, 32, 32), Qt::SolidLine},     // red
    {QColor(25, 100, 210), Qt::DashLine},     // blue
    {QColor(230, 130, 0), Qt::DotLine},       // orange
    {QColor(140, 40, 170), Qt::DashDotLine},  // purple
};
const QColor kGreen(20, 135, 60);

// The centre of a point, in board units. column and columnNumbers multiply by kCell in the same
// way, so a change to the board's layout has to reach all three.
QPointF pointOf(int cell) { return QPointF(otak::columnOf(cell) * kCell, otak::rowOf(cell) * kCell); }

void ring(QPainter& painter, int cell, double radius, const QPen& pen) {
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(pointOf(cell), radius, radius);
}

// An arrow from one point to another, stopping short of both pieces.
void arrow(QPainter& painter, int from, int to) {
    const QPointF a = pointOf(from);
    const QPointF b = pointOf(to);
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    // Equal end points would make the division below a division by zero.
    if (length < 1) return;
    const QPointF unit = d / length;
    // Both ends stay 17 units from the centres of their points. For points 88 apart the arrow runs
    // from 17 to 71, with the base of its head at 58.
    const QPointF start = a + unit * 17.0;
    const QPointF tip = b - unit * 17.0;
    const QPointF normal(-unit.y(), unit.x());
    const double head = 13.0;
    painter.setPen(QPen(kGreen, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shaft ends inside the head, 7.8 units behind the tip, where the triangle is still wider
    // than the line. Drawn up to the tip, the thick round end would blunt the point.
    painter.drawLine(start, tip - unit * (head * 0.6));
    QPolygonF triangle;
    triangle << tip << tip - unit * head + normal * (head * 0.55) << tip - unit * head - normal * (head * 0.55);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGreen);
    painter.drawPolygon(triangle);
}

void cross(QPainter& painter, int cell) {
    const QPointF c = pointOf(cell);
    const double r = 9.0;
    painter.setPen(QPen(QColor(214, 32, 32), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
    painter.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
}

// The five points of an opening column in the mover's half, tinted.
void column(QPainter& painter, int column, int topRow) {
    // Reaches 19 units beyond the centres of the first and last points. With topRow 1 it runs from
    // 25 to 239, and the fifth point lies at 220.
    const QRectF band(column * kCell - 19, topRow * kCell - 19, 38, 4 * kCell + 38);
    painter.setPen(QPen(kGreen, 2.5));
    // Mostly transparent, so that the pieces under the tint can still be seen.
    painter.setBrush(QColor(20, 135, 60, 60));
    painter.drawRoundedRect(band, 17, 17);
}

void columnNumbers(QPainter& painter) {
    painter.setFont(render::diagramFont(13, false));
    painter.setPen(Qt::black);
    const int top = render::boardSide(kCell) + 4;
    for (int c = 1; c <= 11; ++c) {
        // One cell wide and centred on the column's line: column 3 gets 110 to 154 around 132.
        const QRectF box(c * kCell - kCell / 2, top, kCell, kNumbersStrip - 6);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, QString::number(c));
    }
}

}  // namespace

QImage drawPicture(const Picture& picture, int scale) {
    const int side = render::boardSide(kCell);
    const int height = side + (picture.numbers ? kNumbersStrip : 0);
    QImage image(side * scale, height * scale, QImage::Format_RGB32);
    // A new QImage has undefined contents, and the strip for the numbers lies outside the board
    // diagram.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    render::drawDiagram(painter, picture.position, kCell,
                        picture.title.isEmpty() ? render::DiagramKind::Plain : render::DiagramKind::Titled,
                        picture.title);

    // Set after the diagram is drawn, so it affects the marks alone.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int c : picture.columns) column(painter, c, picture.columnsTopRow);
    for (int c : picture.candidates) ring(painter, c, 19, QPen(kGreen, 3, Qt::DashLine));
    for (int c : picture.landings) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kGreen);
        painter.drawEllipse(pointOf(c), 8, 8);
    }
    for (int c : picture.crosses) cross(painter, c);
    for (std::size_t k = 0; k < picture.captures.size(); ++k) {
        // The styles repeat after four alternatives; a fifth is red and solid again, and only its
        // wider radius sets it apart from the first.
        const RingStyle& style = kRingStyles[k % std::size(kRingStyles)];
        // Rings of later alternatives a little wider, so that two rings round one piece both show.
        const double radius = 18.0 + 4.0 * k;
        // The radius grows by 4 and the pen is 3.5 wide, so neighbouring rings keep half a unit
        // between them: the first covers 16.25 to 19.75, the second starts at 20.25.
        for (int c : picture.captures[k]) ring(painter, c, radius, QPen(style.colour, 3.5, style.line, Qt::RoundCap));
    }
    // A negative cell at either end means that there is no arrow.
    if (picture.arrowFrom >= 0 && picture.arrowTo >= 0) arrow(painter, picture.arrowFrom, picture.arrowTo);
    if (picture.numbers) columnNumbers(painter);
    // The painter has to let go of the image before it is returned; otherwise it would still be
    // active on it during the hand-over.
    painter.end();
    return image;
}

}  // namespace manualgen
