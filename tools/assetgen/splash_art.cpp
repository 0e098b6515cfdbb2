/*
 * Paints the scene from back to front on woven cloth: the board with its shadow, the title, the
 * panel with its buttons, then the frame. Coordinates are in 500 x 300 units at both scales. The
 * scale travels as the cloth's device pixel ratio, which scaleOf reads back wherever a helper must
 * render a Layer in real pixels; such a layer has to pass through atScale before it is drawn.
 */
#include "tools/assetgen/splash_art.h"

#include "tools/assetgen/button_art.h"
#include "tools/assetgen/layer.h"
#include "tools/assetgen/ornament.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

namespace {

constexpr int kWidth = 500, kHeight = 300;
const QColor kCloth(104, 24, 32);
const OrnamentColours kGold{QColor(104, 24, 32), QColor(222, 174, 70), QColor(250, 228, 160), QColor(52, 14, 10)};

// Where the board appears: a slanted view, its near edge cut off by the frame.
QPolygonF boardQuad() { return QPolygonF({QPointF(52, 122), QPointF(318, 122), QPointF(358, 330), QPointF(8, 330)}); }

// The picture's device pixel ratio: 1 or 2.
int scaleOf(const QPainter& p) { return qRound(p.device()->devicePixelRatio()); }

// Takes the picture by value, so the caller's image keeps its own ratio.
QImage atScale(QImage picture, int scale) {
    picture.setDevicePixelRatio(scale);
    return picture;
}

void drawBoard(QPainter& p, const QImage& board) {
    const int scale = scaleOf(p);
    const QPolygonF quad = boardQuad();
    // a soft shadow on the cloth first
    Layer shadow = paintLayer(kWidth * scale, kHeight * scale, 2, [&](QPainter& s) {
        s.scale(scale, scale);
        s.setPen(Qt::NoPen);
        s.setBrush(Qt::black);
        s.drawPolygon(quad.translated(5, 6));
    });
    // The blur is measured in layer pixels, hence the factor; the shadow's shift of (5, 6) is
    // already scaled by the painter.
    Layer soft = shadow.blurred(4.0f * scale);
    soft.fade(0.6f);
    p.drawImage(0, 0, atScale(soft.toImage(), scale));

    QTransform slant;
    // A 1058 pixel board tagged with ratio 2 counts as 529 here, matching the units in which
    // drawImage lays it out.
    const QSizeF size = board.deviceIndependentSize();
    const QPolygonF source(
        {QPointF(0, 0), QPointF(size.width(), 0), QPointF(size.width(), size.height()), QPointF(0, size.height())});
    // Corners are paired by position, so both polygons must list them in the same order: top left,
    // top right, bottom right, bottom left.
    QTransform::quadToQuad(source, quad, slant);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Replaces the world transform for this one image; the restore below brings the flat
    // coordinates back for the later steps.
    p.setTransform(slant);
    p.drawImage(0, 0, board);
    p.restore();
}

void drawTitle(QPainter& p) {
    QFont font("DejaVu Serif");
    // Sized in pixels, since drawGildedText derives the width of the letters' dark edge from
    // pixelSize().
    font.setPixelSize(56);
    font.setBold(true);
    font.setItalic(true);
    drawGildedText(p, "Rimbul Emas", font, kWidth / 2.0, 78);

    // a gold rule under the name, with a star at its middle
    p.save();
    // The gradient runs over the same x range as the line, so the gold is full from 166 to 334 and
    // fades out towards 110 and 390.
    QLinearGradient fadeOut(QPointF(110, 0), QPointF(390, 0));
    QColor gold = kGold.motif;
    QColor clear = gold;
    clear.setAlpha(0);
    fadeOut.setColorAt(0, clear);
    fadeOut.setColorAt(0.2, gold);
    fadeOut.setColorAt(0.8, gold);
    fadeOut.setColorAt(1, clear);
    p.setPen(QPen(QBrush(fadeOut), 1.4));
    p.drawLine(QPointF(110, 97.5), QPointF(390, 97.5));
    p.restore();
    drawStar(p, QPointF(250, 97.5), 8, kGold);
}

void drawPanel(QPainter& p) {
    const QRectF panel(370.5, 146.5, 123, 145);
    p.save();
    QLinearGradient cream(panel.topLeft(), panel.bottomLeft());
    cream.setColorAt(0, QColor(252, 246, 230));
    cream.setColorAt(1, QColor(240, 228, 200));
    p.setPen(QPen(QColor(52, 14, 10), 2.2));
    p.setBrush(cream);
    p.drawRoundedRect(panel, 7, 7);
    p.setPen(QPen(kGold.motif, 1.2));
    p.setBrush(Qt::NoBrush);
    // Inset by 3 with a smaller corner radius, so the gold line follows the panel's curve.
    p.drawRoundedRect(panel.adjusted(3, 3, -3, -3), 5, 5);
    p.restore();
    // the four kinds of button in a row, between the label and the buttons
    const Button row[4] = {Button::ComputerKas, Button::OnePoint, Button::TwoPoint, Button::HumanKas};
    const int scale = scaleOf(p);
    for (int i = 0; i < 4; ++i) {
        // Rendered at device resolution but placed in picture units. The canvas is 29 units wide
        // and the step 27.5, so neighbouring squares overlap by 1.5; the last one ends at 487.5,
        // inside the panel's right side at 493.5.
        const Layer b = buttonPicture(row[i], false, spriteCanvas(scale));
        p.drawImage(QPointF(376 + 27.5 * i, 185), atScale(b.toImage(), scale));
    }
}

void drawFrame(QPainter& p) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 10, 8), 4));
    // An inset of half the pen's width makes the dark border fill exactly the outer 4 units.
    p.drawRect(QRectF(2, 2, kWidth - 4, kHeight - 4));
    p.setPen(QPen(kGold.motif, 1.6));
    p.drawRect(QRectF(6.5, 6.5, kWidth - 13, kHeight - 13));
    p.setPen(QPen(kGold.motif.darker(130), 0.8));
    p.drawRect(QRectF(9.5, 9.5, kWidth - 19, kHeight - 19));
    p.restore();
    // Drawn last so that the stars cover the corners where the frame's lines meet.
    for (int cx = 0; cx < 2; ++cx)
        for (int cy = 0; cy < 2; ++cy) drawStar(p, QPointF(cx ? kWidth - 8 : 8, cy ? kHeight - 8 : 8), 6.5, kGold);
}

}  // namespace

QImage splashPicture(const QImage& gameInPlay, int scale) {
    QImage picture = wovenCloth(kWidth, kHeight, kCloth, 41, scale);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The board must be tagged with its ratio first, because drawBoard takes its size in units
    // from it.
    drawBoard(p, atScale(gameInPlay, scale));
    drawTitle(p);
    drawPanel(p);
    drawFrame(p);
    // Painting has to be finished before the picture is converted.
    p.end();
    return picture.convertToFormat(QImage::Format_RGB888);
}
