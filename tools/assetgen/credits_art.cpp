/*
 * Paints the credits panel from back to front: cloth, two border rows, star, title, buttons and
 * finally the double frame. Positions are in the 169 x 314 layout at any scale; the painter's
 * device pixel ratio carries the scale to the buttons, which are rendered as separate pictures.
 */
#include "tools/assetgen/credits_art.h"

#include "tools/assetgen/button_art.h"
#include "tools/assetgen/layer.h"
#include "tools/assetgen/ornament.h"

#include <QFont>
#include <QPainter>

namespace {

constexpr int kWidth = 169, kHeight = 314;
const QColor kCloth(104, 24, 32);
const OrnamentColours kGold{QColor(104, 24, 32), QColor(222, 174, 70), QColor(250, 228, 160), QColor(52, 14, 10)};

// Renders the button at device resolution and tags it with the same pixel ratio, so it is placed
// in layout units without being resampled.
void drawButton(QPainter& p, Button kind, bool lifted, QPointF centre, double unit) {
    const int scale = qRound(p.device()->devicePixelRatio());
    PieceCanvas canvas;
    canvas.unit = unit * scale;
    // Setting the lowest bit makes the side odd before scaling, which gives the button a middle
    // pixel at 1x: 29 * 1.6 = 46.4 becomes 46, then 47.
    canvas.side = (static_cast<int>(29 * unit) | 1) * scale;
    // Fewer samples per pixel at a higher scale keep the total at 4 per layout unit for scales 1
    // and 2.
    canvas.supersample = 4 / scale;
    QImage picture = buttonPicture(kind, lifted, canvas).toImage();
    picture.setDevicePixelRatio(scale);
    const double half = canvas.side / 2.0 / scale;
    p.drawImage(centre - QPointF(half, half), picture);
}

}  // namespace

QImage creditsPicture(int scale) {
    QImage picture = wovenCloth(kWidth, kHeight, kCloth, 51, scale);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);

    drawShootRow(p, QRectF(12, 12, kWidth - 24, 22), 6, false, kGold);
    drawShootRow(p, QRectF(12, kHeight - 34, kWidth - 24, 22), 6, true, kGold);

    drawStar(p, QPointF(kWidth / 2.0, 82), 30, kGold);

    QFont font("DejaVu Serif");
    font.setPixelSize(34);
    font.setBold(true);
    font.setItalic(true);
    drawGildedText(p, "Rimbul", font, kWidth / 2.0, 152);
    drawGildedText(p, "Emas", font, kWidth / 2.0, 188);

    drawButton(p, Button::OnePoint, false, QPointF(40, 222), 1.3);
    drawButton(p, Button::TwoPoint, false, QPointF(128, 218), 1.3);
    drawButton(p, Button::HumanKas, false, QPointF(108, 252), 1.6);
    drawButton(p, Button::ComputerKas, true, QPointF(58, 256), 1.6);

    p.setBrush(Qt::NoBrush);
    // A 4-wide pen centred 2 units in fills the outer 4 units exactly. The gold line covers 5.7 to
    // 7.3, leaving a strip of cloth between them.
    p.setPen(QPen(QColor(40, 10, 8), 4));
    p.drawRect(QRectF(2, 2, kWidth - 4, kHeight - 4));
    p.setPen(QPen(kGold.motif, 1.6));
    p.drawRect(QRectF(6.5, 6.5, kWidth - 13, kHeight - 13));
    // The painter must let go of the picture before it is converted.
    p.end();
    return picture.convertToFormat(QImage::Format_RGB888);
}
