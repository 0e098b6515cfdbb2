/*
 * Paints the three pointer frames as smooth layers and turns them into a hard-edged picture for
 * masking. guidePicture asks frame for one layer at a time, decides whether each pixel counts as
 * drawn, and writes its colour on the left and its mask on the right, stacking the frames
 * downwards.
 */
#include "tools/assetgen/guide_art.h"

#include "tools/assetgen/layer.h"
#include "tools/assetgen/sheets.h"

#include <QPainter>
#include <QPolygonF>

namespace {

// A pointer arrow with its tip at (0, 0), pointing up and to the left.
QPolygonF arrow() {
    QPolygonF shape({QPointF(0, 0), QPointF(0, 11), QPointF(2.8, 8.5), QPointF(4.6, 12.2), QPointF(6.4, 11.4),
                     QPointF(4.6, 7.8), QPointF(8, 7.8)});
    QPolygonF scaled;
    for (const QPointF& pt : shape) scaled << pt * 0.95;
    return scaled;
}

Layer frame(int index, int scale) {
    // The sequence shown is 2, 1, 0, 0: the pointer comes in and taps.
    const QPointF offsets[3] = {QPointF(0, 0), QPointF(2.5, 1.5), QPointF(5.0, 2.5)};
    const QPointF centre(kSpriteCentre, kSpriteCentre);
    // The sampling factor is 8 at 1x and 4 at 2x, so both paint on a canvas of the same size. A
    // scale above 8 would make it zero.
    return paintLayer(kSprite * scale, kSprite * scale, 8 / scale, [&](QPainter& p) {
        p.scale(scale, scale);
        if (index == 0) {
            // large and edged in dark, so that a landing shows on any board
            p.setPen(QPen(QColor(0, 64, 84), 1.4));
            p.setBrush(QColor(40, 222, 246));
            p.drawEllipse(centre, 8.6, 8.6);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(170, 246, 255));
            p.drawEllipse(centre - QPointF(2.9, 2.9), 2.3, 2.3);
        }
        // Shifted only after the disc is drawn, so that the offset moves the arrow alone.
        p.translate(centre + offsets[index]);
        QPen outline(Qt::black, 1.0);
        outline.setJoinStyle(Qt::MiterJoin);
        p.setPen(outline);
        p.setBrush(Qt::white);
        p.drawPolygon(arrow());
    });
}

}  // namespace

QImage guidePicture(int scale) {
    const int side = kSprite * scale;
    QImage picture(2 * side, 3 * side, QImage::Format_RGB888);
    for (int f = 0; f < 3; ++f) {
        const Layer layer = frame(f, scale);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const Rgba& p = layer.at(x, y);
                const bool drawn = p.a >= 0.5f;
                // Divides the coverage back out, so edge pixels keep full strength: white at
                // coverage 0.6 is stored as 0.6 but comes out as 255, not 153.
                const QColor c = straightColour(p);
                picture.setPixel(x, f * side + y, drawn ? c.rgb() : qRgb(0, 0, 0));
                picture.setPixel(x + side, f * side + y, drawn ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
    }
    return picture;
}
