#include "render/diagram.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

namespace render {

namespace {

// A disc covers the 29 x 29 pixels of a sprite around its cell's centre.
constexpr int kDiscRadius = 14;

// "Arial" at 14 and 16 points, the sizes the diagrams use.
constexpr int kLetterPoints = 14;
constexpr int kTitlePoints = 16;

// Points on a 96-dpi screen to whole pixels, rounded to the nearest.
constexpr int pointsToPixels(int points) { return (points * 96 + 36) / 72; }

void drawKasLetter(QPainter& painter, int x, int y, const QColor& disc, const QColor& letter) {
    painter.setFont(diagramFont(kLetterPoints, true));
    const QFontMetrics metrics = painter.fontMetrics();
    const int w = metrics.horizontalAdvance(QStringLiteral("K"));
    const int h = metrics.height();
    // Centred on the disc, the halves rounded toward zero, one pixel right of and below
    // the exact middle.
    const int left = (2 * x + 1 - w) / 2 + 1;
    const int top = (2 * y + 1 - h) / 2 + 1;
    painter.fillRect(QRect(left, top, w, h), disc);
    painter.setPen(letter);
    painter.drawText(QPoint(left, top + metrics.ascent()), QStringLiteral("K"));
}

void drawTitle(QPainter& painter, int side, const QString& title) {
    painter.setFont(diagramFont(kTitlePoints, false));
    const QFontMetrics metrics = painter.fontMetrics();
    const int w = metrics.horizontalAdvance(title);
    // Nothing behind the letters: the board is white there, whatever disc came last.
    painter.setPen(Qt::black);
    painter.drawText(QPoint((side - w) / 2, 2 + metrics.ascent()), title);
}

}  // namespace

QFont diagramFont(int points, bool bold) {
    static const QString family = [] {
        const QString metricCompatible = QStringLiteral("Liberation Sans");
        if (QFontDatabase::hasFamily(metricCompatible)) return metricCompatible;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pointsToPixels(points));
    font.setBold(bold);
    return font;
}

void drawBoardLines(QPainter& painter, int cellSize) {
    const int s = cellSize;
    auto P = [s](int u, int v) { return QPoint(s + u * s, s + v * s); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));

    for (int k = 0; k <= 10; ++k) {
        if (k == 5) continue;
        painter.drawLine(P(0, k), P(10, k));
        painter.drawLine(P(k, 0), P(k, 10));
    }
    // The middle row and column, and the diagonals, break around the blocked centre.
    painter.drawLine(P(0, 5), P(4, 5));
    painter.drawLine(P(6, 5), P(10, 5));
    painter.drawLine(P(5, 0), P(5, 4));
    painter.drawLine(P(5, 6), P(5, 10));
    painter.drawLine(P(0, 0), P(4, 4));
    painter.drawLine(P(6, 6), P(10, 10));
    painter.drawLine(P(10, 0), P(6, 4));
    painter.drawLine(P(4, 6), P(0, 10));
    painter.restore();
}

void drawDiagram(QPainter& painter, const otak::BoardState& position, int cellSize, DiagramKind kind,
                 const QString& title) {
    const int side = boardSide(cellSize);
    painter.save();
    // Crisp one-pixel strokes on the pixel grid, as on the board itself; smooth letters.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    // A white board in a black frame: the frame's outer edge is the board's edge.
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(0, 0, side - 1, side - 1));

    drawBoardLines(painter, cellSize);

    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        const std::int32_t code = position[otak::cells + cell];
        if (code < 0 || code >= 10) continue;  // empty, blocked and off the board: no disc
        const int x = otak::columnOf(cell) * cellSize;
        const int y = otak::rowOf(cell) * cellSize;
        // Odd codes are the two-point pieces and the human's kas, plain or highlighted.
        const QColor fill = code % 2 == 1 ? Qt::white : Qt::black;
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
        painter.setBrush(fill);
        painter.drawEllipse(QRect(x - kDiscRadius, y - kDiscRadius, 2 * kDiscRadius, 2 * kDiscRadius));
        // A kas at rest carries its letter; a highlighted kas does not.
        if (code == otak::KasSide0 || code == otak::KasSide1) {
            drawKasLetter(painter, x, y, fill, code == otak::KasSide1 ? Qt::black : Qt::white);
        }
    }

    if (kind == DiagramKind::Titled) drawTitle(painter, side, title);
    painter.restore();
}

}  // namespace render
