#include "window/boardnumbers.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>

#include "platform/controls.h"
#include "session/geometry.h"

namespace {

// Sizes as fractions of a cell, so that a board of small cells keeps the look: the plates'
// middles lie a fifth of a cell in from the board's edge, inside every theme's border, which
// is close to half a cell wide; sprites and marks begin two thirds of a cell in.
constexpr double kInset = 0.22;
constexpr double kPlateHeight = 0.36;
constexpr double kTwoDigitsWidth = 0.40;
constexpr double kFontHeight = 0.26;

// Opaque dark plates with a light rim and light figures: the borders are dark ornaments, light
// wood and light stone by turns, and this reads on all of them.
constexpr QColor kPlate(26, 19, 13);
constexpr QColor kRim(236, 200, 120, 190);
constexpr QColor kFigure(255, 244, 220);

// A rectangle `width` x `height` window units about `centre`, its edges on whole pixels of
// a screen of `ratio`.
QRectF onPixels(QPointF centre, double width, double height, qreal ratio) {
    const double w = std::round(width * ratio), h = std::round(height * ratio);
    const double left = std::round(centre.x() * ratio - w / 2), top = std::round(centre.y() * ratio - h / 2);
    return QRectF(left / ratio, top / ratio, w / ratio, h / ratio);
}

QRect inPixels(const QRectF& units, qreal ratio) {
    return QRect(int(std::lround(units.left() * ratio)), int(std::lround(units.top() * ratio)),
                 int(std::lround(units.width() * ratio)), int(std::lround(units.height() * ratio)));
}

}  // namespace

std::array<BoardNumber, 44> boardNumbers(int cellSize, qreal ratio) {
    std::array<BoardNumber, 44> numbers;
    const double side = session::boardSide(cellSize);
    const double inset = kInset * cellSize, height = kPlateHeight * cellSize;
    int n = 0;
    // A point's middle is the middle of its pixel, as the sprites' are.
    const auto along = [cellSize](int k) { return k * cellSize + 0.5; };
    for (const bool column : {true, false}) {
        for (const double across : {inset, side - inset}) {
            for (int k = 1; k <= 11; ++k) {
                const double width = k < 10 ? height : kTwoDigitsWidth * cellSize;
                const QPointF centre = column ? QPointF(along(k), across) : QPointF(across, along(k));
                numbers[n++] = {onPixels(centre, width, height, ratio), k, column};
            }
        }
    }
    return numbers;
}

QRegion boardNumberPixels(int cellSize, qreal ratio) {
    QRegion pixels;
    // A pixel more all round: at a fractional ratio the smoothing of the rim's corners reaches
    // one past the plate, and what it reached must be painted again when the numbers go.
    for (const BoardNumber& number : boardNumbers(cellSize, ratio))
        pixels += inPixels(number.plate, ratio).adjusted(-1, -1, 1, 1);
    return pixels;
}

void drawBoardNumbers(QPainter& painter, int cellSize, qreal ratio, const QRegion& pixels) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = plat::sansFont(int(std::lround(kFontHeight * cellSize)), true);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    // The rim one pixel of the screen wide, drawn on the plate's outermost pixels.
    const double pixel = 1.0 / ratio;
    for (const BoardNumber& number : boardNumbers(cellSize, ratio)) {
        if (!pixels.intersects(inPixels(number.plate, ratio))) continue;
        const QRectF rim = number.plate.adjusted(pixel / 2, pixel / 2, -pixel / 2, -pixel / 2);
        const double radius = rim.height() * 0.3;
        painter.setPen(QPen(kRim, pixel));
        painter.setBrush(kPlate);
        painter.drawRoundedRect(rim, radius, radius);

        // The figures' ink centred on the plate, their baseline on a pixel's edge.
        const QString text = QString::number(number.number);
        const QRectF ink = metrics.tightBoundingRect(text);
        const QPointF centre = number.plate.center();
        const QPointF origin(std::round((centre.x() - ink.center().x()) * ratio) / ratio,
                             std::round((centre.y() - ink.center().y()) * ratio) / ratio);
        painter.setPen(kFigure);
        painter.drawText(origin, text);
    }
    painter.restore();
}
