/*
 * Paints motifs through the caller's QPainter and computes cloth pixel by pixel into a new image.
 * drawBoardFrame is composed from drawDiamondBand and drawStar, while drawGildedText renders its
 * shadow in a separate Layer before it paints the letters. Changes to pen, brush and transform are
 * wrapped in save and restore, so the caller gets its painter back as it was. Render hints such as
 * antialiasing are left to the caller.
 */
#include "tools/assetgen/ornament.h"

#include "tools/assetgen/layer.h"
#include "tools/assetgen/noise.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {
QPolygonF diamond(QPointF c, double halfW, double halfH) {
    return QPolygonF({QPointF(c.x() - halfW, c.y()), QPointF(c.x(), c.y() - halfH), QPointF(c.x() + halfW, c.y()),
                      QPointF(c.x(), c.y() + halfH)});
}

QPen thinPen(QColor colour, double width) {
    QPen pen(colour, width);
    // Mitred joins keep the tips of diamonds, stars and shoots pointed.
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}
}  // namespace

void drawDiamondBand(QPainter& p, const QRectF& band, int count, const OrnamentColours& c) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c.field);
    p.drawRect(band);
    // `count` must be at least 1, as it divides the width here.
    const double period = band.width() / count;
    const double cy = band.center().y();
    const double h = band.height();
    // Zig-zag threads along both edges tie the diamonds into one cloth.
    p.setPen(thinPen(c.motif, h * 0.07));
    p.setBrush(Qt::NoBrush);
    for (int edge = 0; edge < 2; ++edge) {
        const double yOuter = edge == 0 ? band.top() + h * 0.12 : band.bottom() - h * 0.12;
        const double yInner = edge == 0 ? band.top() + h * 0.26 : band.bottom() - h * 0.26;
        QPolygonF zig;
        // Points lie half a period apart. Even ones fall on the borders between diamonds and stay
        // near the edge; odd ones fall on the diamond centres, 0.26 h in, where the diamond
        // painted later hides them because its tip reaches to 0.20 h.
        for (int i = 0; i <= 2 * count; ++i) zig << QPointF(band.left() + i * period / 2, i % 2 == 0 ? yOuter : yInner);
        p.drawPolyline(zig);
    }
    for (int i = 0; i < count; ++i) {
        const QPointF centre(band.left() + (i + 0.5) * period, cy);
        p.setPen(thinPen(c.outline, h * 0.06));
        p.setBrush(c.motif);
        p.drawPolygon(diamond(centre, period * 0.36, h * 0.30));
        p.setPen(Qt::NoPen);
        p.setBrush(c.accent);
        p.drawPolygon(diamond(centre, period * 0.16, h * 0.13));
        // small dots where two diamonds meet
        p.setBrush(c.motif);
        p.drawEllipse(QPointF(band.left() + i * period, cy), h * 0.07, h * 0.07);
    }
    // The loop puts a dot at the left end of each period, so the right end of the band needs its
    // own. It relies on the motif brush and empty pen left by the last pass.
    p.drawEllipse(QPointF(band.right(), cy), h * 0.07, h * 0.07);
    p.restore();
}

void drawStar(QPainter& p, QPointF centre, double radius, const OrnamentColours& c) {
    p.save();
    QPainterPath star;
    for (int k = 0; k < 16; ++k) {
        // Sixteen corners, 22.5 degrees apart, alternate between tip and notch. Subtracting a
        // quarter turn puts corner 0 straight up, since y grows downwards; corner 4 then points
        // right.
        const double angle = M_PI / 8 * k - M_PI / 2;
        const double r = k % 2 == 0 ? radius : radius * 0.62;
        const QPointF pt(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (k == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    // Closing the path joins the last edge to the first at the top tip, which would otherwise show
    // two loose line ends.
    star.closeSubpath();
    p.setPen(thinPen(c.outline, radius * 0.09));
    p.setBrush(c.motif);
    p.drawPath(star);
    p.setPen(thinPen(c.outline, radius * 0.06));
    p.setBrush(c.field);
    // At 0.42 of the radius the disc stays clear of the notches at 0.62.
    p.drawEllipse(centre, radius * 0.42, radius * 0.42);
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawEllipse(centre, radius * 0.2, radius * 0.2);
    p.restore();
}

void drawShootRow(QPainter& p, const QRectF& row, int count, bool upward, const OrnamentColours& c) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c.field);
    p.drawRect(row);
    const double w = row.width() / count;
    // Heights are written as base + (tip - base) * fraction, so the same drawing works in both
    // directions once these two are swapped.
    const double base = upward ? row.bottom() : row.top();
    const double tip = upward ? row.top() : row.bottom();
    for (int i = 0; i < count; ++i) {
        const double x0 = row.left() + i * w;
        // The margins of 0.08 on both sides leave a gap of 0.16 w between neighbouring shoots.
        QPolygonF tri({QPointF(x0 + w * 0.08, base), QPointF(x0 + w * 0.5, tip), QPointF(x0 + w * 0.92, base)});
        p.setPen(thinPen(c.outline, w * 0.05));
        p.setBrush(c.motif);
        p.drawPolygon(tri);
        // the inner shoot: a smaller triangle and a stem
        const double mid = base + (tip - base) * 0.55;
        QPolygonF inner({QPointF(x0 + w * 0.3, base), QPointF(x0 + w * 0.5, mid), QPointF(x0 + w * 0.7, base)});
        p.setPen(Qt::NoPen);
        p.setBrush(c.accent);
        p.drawPolygon(inner);
        p.setPen(thinPen(c.accent, w * 0.06));
        p.drawLine(QPointF(x0 + w * 0.5, mid), QPointF(x0 + w * 0.5, base + (tip - base) * 0.85));
    }
    p.restore();
}

void drawBoardFrame(QPainter& p, int size, int width, const OrnamentColours& band, QColor edge, QColor rule) {
    const double s = size;
    // The frame's width is split into 14% edge, 70% band and 16% rule: a width of 50 gives 7, 35
    // and 8.
    const double edgeW = width * 0.14;
    const double ruleW = width * 0.16;
    const double bandW = width - edgeW - ruleW;
    const QPointF centre(s / 2, s / 2);
    p.save();
    for (int side = 0; side < 4; ++side) {
        p.save();
        // Turning about the picture's centre lets the top band's rectangle serve the four sides.
        // The band starts and ends `width` from the corners, which leaves room for the star
        // squares.
        p.translate(centre);
        p.rotate(90.0 * side);
        p.translate(-centre);
        drawDiamondBand(p, QRectF(width, edgeW, s - 2 * width, bandW), 22, band);
        p.restore();
    }
    // outer edge, with a bevel: lit on the top and left, shaded on the bottom and right
    p.setBrush(Qt::NoBrush);
    // A pen straddles its path, so insetting the rectangle by half the pen's width keeps the whole
    // stroke inside the picture, from 0 to edgeW.
    p.setPen(QPen(edge, edgeW, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(edgeW / 2, edgeW / 2, s - edgeW, s - edgeW));
    p.setPen(QPen(edge.lighter(150), 0.8));
    p.drawLine(QPointF(0.4, 0.4), QPointF(s - 0.4, 0.4));
    p.drawLine(QPointF(0.4, 0.4), QPointF(0.4, s - 0.4));
    p.setPen(QPen(edge.darker(160), 0.8));
    p.drawLine(QPointF(s - 0.4, 0.4), QPointF(s - 0.4, s - 0.4));
    p.drawLine(QPointF(0.4, s - 0.4), QPointF(s - 0.4, s - 0.4));
    // inner double rule
    const double inner = edgeW + bandW;
    // The two strokes share the rule's strip without touching: this one covers about 0.03 to 0.48
    // of ruleW, the next 0.57 to 0.87. The sizes shrink by twice the inset to stay centred.
    p.setPen(QPen(rule, ruleW * 0.45, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(
        QRectF(inner + ruleW * 0.25, inner + ruleW * 0.25, s - 2 * inner - ruleW * 0.5, s - 2 * inner - ruleW * 0.5));
    p.setPen(QPen(band.outline, ruleW * 0.3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(
        QRectF(inner + ruleW * 0.72, inner + ruleW * 0.72, s - 2 * inner - ruleW * 1.44, s - 2 * inner - ruleW * 1.44));
    // corner squares with a star each
    for (int cx = 0; cx < 2; ++cx)
        for (int cy = 0; cy < 2; ++cy) {
            const QRectF square(cx ? s - inner : edgeW, cy ? s - inner : edgeW, bandW, bandW);
            p.setPen(QPen(band.outline, 0.8));
            p.setBrush(band.field.darker(115));
            p.drawRect(square);
            // The radius is just under half the square, so the star's tips stop short of its
            // border.
            drawStar(p, square.center(), bandW * 0.46, band);
        }
    p.restore();
}

QImage wovenCloth(int width, int height, QColor base, unsigned seed, int scale) {
    // The size is in device pixels. The ratio set next makes painters and drawImage treat the
    // picture as width x height again.
    QImage cloth(width * scale, height * scale, QImage::Format_RGB32);
    cloth.setDevicePixelRatio(scale);
    for (int y = 0; y < cloth.height(); ++y)
        for (int x = 0; x < cloth.width(); ++x) {
            const int s = scale;
            // Two diagonals cross: stripes of +3.5 and -3.5 along x + y, and a thread 3 darker
            // once in six steps along x - y. Adding 1000 * s keeps the left side of % from going
            // negative, which would break the pattern, as long as y stays within 1000 * s.
            const float twill =
                ((x + y) % (4 * s) < 2 * s ? 1.0f : -1.0f) * 3.5f + ((x - y + 1000 * s) % (6 * s) < s ? -3.0f : 0.0f);
            // Maps the device pixel's centre back to 1x coordinates, so the dye has the same shape
            // at both scales: at 2x, pixels 0 and 1 sample -0.25 and 0.25, either side of 1x pixel
            // 0.
            const float dye = (fractalNoise((x + 0.5f) / s - 0.5f, (y + 0.5f) / s - 0.5f, 80, 3, seed) - 0.5f) * 22.0f;
            // Uses raw device coordinates, unlike the dye, so the grain is one device pixel wide
            // at whatever scale.
            const float fleck = (latticeUnit(x, y, seed + 1) - 0.5f) * 6.0f;
            const float d = twill + dye + fleck;
            // Green and blue move by 0.6 of the red shift, so lighter spots turn redder as well as
            // brighter. The clamp matters for a base near 0 or 255, as d can reach about 20 either
            // way.
            cloth.setPixel(x, y,
                           qRgb(std::clamp(static_cast<int>(base.red() + d), 0, 255),
                                std::clamp(static_cast<int>(base.green() + d * 0.6f), 0, 255),
                                std::clamp(static_cast<int>(base.blue() + d * 0.6f), 0, 255)));
        }
    return cloth;
}

double drawGildedText(QPainter& p, const QString& text, const QFont& font, double centreX, double baseline) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    // The text was laid out at the origin to measure it. Only x uses the box's centre; y = 0 is
    // already the text's baseline, so it moves by `baseline` as it is.
    path.translate(centreX - box.center().x(), baseline);
    const QRectF placed = path.boundingRect();

    // the soft shadow, painted apart so it can be blurred
    const int pad = 8;
    // The padding gives the blur room to spread, with 3 more on the right and bottom for the
    // shadow's shift of (2.0, 2.4).
    const QRect area = placed.toAlignedRect().adjusted(-pad, -pad, pad + 3, pad + 3);
    const int scale = qRound(p.device()->devicePixelRatio());
    Layer shadow = paintLayer(area.width() * scale, area.height() * scale, 4, [&](QPainter& s) {
        // Scaling comes first, so the translation below is in the painter's units and not in
        // device pixels.
        s.scale(scale, scale);
        s.translate(-area.topLeft() + QPointF(2.0, 2.4));
        s.setPen(Qt::NoPen);
        s.setBrush(QColor(0, 0, 0));
        s.drawPath(path);
    });
    // The blur works on the layer's pixels, so its size grows with the scale to look the same.
    Layer soft = shadow.blurred(1.6f * scale);
    soft.fade(0.7f);
    QImage picture = soft.toImage();
    // Without the ratio a 2x shadow would be drawn at twice its size.
    picture.setDevicePixelRatio(scale);
    p.drawImage(area.topLeft(), picture);

    // The gradient spans the placed letters from top to bottom; the quick drop between 0.45 and
    // 0.55 reads as a metallic glint.
    QLinearGradient gold(placed.topLeft(), placed.bottomLeft());
    gold.setColorAt(0.0, QColor(255, 242, 178));
    gold.setColorAt(0.45, QColor(236, 190, 84));
    gold.setColorAt(0.55, QColor(206, 150, 50));
    gold.setColorAt(1.0, QColor(246, 210, 120));
    p.save();
    // A 56 pixel font gets an edge of about 2.15. The floor of 1 also covers a font sized in
    // points, for which pixelSize() is -1.
    p.setPen(
        QPen(QColor(60, 28, 10), std::max(1.0, font.pixelSize() / 26.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(path);
    p.restore();
    // The width of the letter shapes, without the dark edge or the shadow.
    return placed.width();
}
