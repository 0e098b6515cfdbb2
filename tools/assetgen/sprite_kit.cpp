/*
 * Renders the parts of a piece picture as separate layers on one square: face, shadows, side and
 * ring of light. The face, the side and the cut holes go through pieceTransform, so they line up
 * when given the same `lifted` and canvas; the shadows use their own offsets and are not tilted.
 * Sizes are in piece units and PieceCanvas turns them into pixels. addLitRing comes last, on a
 * sprite already composed on litCanvas.
 */
#include "tools/assetgen/sprite_kit.h"

#include <QPainter>

namespace {
constexpr double kTiltAxis = -35.0;  // degrees; the axis the lifted piece turns about

QPointF centreOf(const PieceCanvas& c) { return QPointF(c.side / 2.0, c.side / 2.0); }

Layer paintIn(const PieceCanvas& c, const std::function<void(QPainter&)>& draw) {
    return paintLayer(c.side, c.side, c.supersample, draw);
}
}  // namespace

QTransform pieceTransform(bool lifted, const PieceCanvas& canvas) {
    // Each call acts on points before the ones above it, so a piece is tilted first, then shifted
    // in piece units, then scaled to pixels and centred.
    QTransform t;
    t.translate(centreOf(canvas).x(), centreOf(canvas).y());
    t.scale(canvas.unit, canvas.unit);
    if (lifted) {
        t.translate(-1.9, -2.2);
        // Turning, squashing and turning back shortens the piece to 80% across the slanted axis
        // and leaves lengths along it unchanged, without rotating the picture itself.
        t.rotate(kTiltAxis);
        t.scale(1.0, 0.8);
        t.rotate(-kTiltAxis);
    }
    return t;
}

Layer paintPiece(bool lifted, const std::function<void(QPainter&)>& draw, const PieceCanvas& canvas) {
    return paintIn(canvas, [&](QPainter& p) {
        // `true` combines with the transform the painter already has instead of replacing it.
        p.setWorldTransform(pieceTransform(lifted, canvas), true);
        draw(p);
    });
}

Layer castShadow(const QPainterPath& outline, bool lifted, float strength, const PieceCanvas& canvas) {
    const QPointF offset = lifted ? QPointF(2.6, 3.0) : QPointF(0.6, 0.9);
    // The blur is given in pixels, so it follows the unit: a lifted piece gets 1.4 at 1x and 2.8
    // at 2x.
    const float sigma = static_cast<float>((lifted ? 1.4 : 0.7) * canvas.unit);
    Layer shadow = paintIn(canvas, [&](QPainter& p) {
        p.translate(centreOf(canvas));
        p.scale(canvas.unit, canvas.unit);
        p.translate(offset);
        // Scaled after the shift, so the outline shrinks about its own centre and the offset stays
        // as given.
        if (lifted) p.scale(0.96, 0.96);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPath(outline);
    });
    Layer soft = shadow.blurred(sigma);
    soft.fade(strength);
    soft.fadeBorder(static_cast<float>(2.5 * canvas.unit));
    return soft;
}

Layer hardShadow(const QPainterPath& outline, bool lifted, QColor colour, const PieceCanvas& canvas) {
    const QPointF offset = lifted ? QPointF(2.0, 2.4) : QPointF(1.0, 1.0);
    return paintIn(canvas, [&](QPainter& p) {
        p.translate(centreOf(canvas));
        p.scale(canvas.unit, canvas.unit);
        p.translate(offset);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(outline);
    });
}

void cutHoles(Layer& layer, const QPainterPath& holes, bool lifted, const PieceCanvas& canvas) {
    // Painted with the face's transform, so the holes land where the face has them. `canvas` must
    // be the one `layer` was made on, as both are read at the same x and y.
    const Layer cover = paintPiece(
        lifted,
        [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawPath(holes);
        },
        canvas);
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            // Soft hole edges stay soft: a cover of 0.25 keeps 0.75 of the pixel. Colour is
            // premultiplied, so it must shrink together with alpha.
            const float keep = 1.0f - cover.at(x, y).a;
            Rgba& px = layer.at(x, y);
            px.r *= keep;
            px.g *= keep;
            px.b *= keep;
            px.a *= keep;
        }
}

Layer pieceSide(const QPainterPath& outline, bool lifted, QColor colour, const PieceCanvas& canvas) {
    return paintIn(canvas, [&](QPainter& p) {
        // Set before the piece's transform is combined, so the push acts after the tilt and runs
        // straight down-right in the square.
        p.translate(0.6 * canvas.unit, 1.5 * canvas.unit);
        p.setWorldTransform(pieceTransform(lifted, canvas), true);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(outline);
    });
}

PieceCanvas spriteCanvas(int scale) {
    PieceCanvas canvas;
    canvas.side = 29 * scale;
    canvas.unit = scale;
    // 8 at 1x and 4 at 2x give the same fine grid, 29 * 8 = 58 * 4 = 232 samples across.
    canvas.supersample = 8 / scale;
    return canvas;
}

PieceCanvas litCanvas(int scale) {
    PieceCanvas canvas = spriteCanvas(scale);
    // The square keeps its size while the drawing shrinks, so about 18 piece units fit between
    // centre and edge instead of 14.5.
    canvas.unit = 0.8 * scale;
    return canvas;
}

namespace {
constexpr double kRingInner = 8.8, kRingOuter = 13.4;  // pixels from the point
constexpr double kEdge = 0.8;                          // width of each dark edge
const QColor kRingLight(255, 214, 10);
const QColor kRingEdge(28, 18, 6);
}  // namespace

void addLitRing(Layer& sprite, const QPainterPath& outline, bool soft) {
    // 29 pixels give 1 and 58 give 2. The sprite must have been drawn on litCanvas of that scale,
    // or the cover below will not match the piece.
    const int scale = sprite.width() / 29;
    const PieceCanvas canvas = litCanvas(scale);
    // The ring's sizes are in sprite pixels.
    const QPointF centre = centreOf(canvas) / scale;
    Layer ring = paintIn(canvas, [&](QPainter& p) {
        p.scale(scale, scale);
        p.setPen(Qt::NoPen);
        p.setBrush(kRingEdge);
        // The ring is built from filled discs, largest first: dark to 13.4, yellow to 12.6, dark
        // to 9.6 and the wash to 8.8, which leaves a yellow band from 9.6 to 12.6.
        p.drawEllipse(centre, kRingOuter, kRingOuter);
        p.setBrush(kRingLight);
        p.drawEllipse(centre, kRingOuter - kEdge, kRingOuter - kEdge);
        p.setBrush(kRingEdge);
        p.drawEllipse(centre, kRingInner + kEdge, kRingInner + kEdge);
        // the board inside the ring, lit
        QColor wash = kRingLight.lighter(135);
        wash.setAlphaF(soft ? 0.45 : 1.0);
        // Source mode overwrites the dark disc beneath. Normal blending would leave the centre
        // opaque and dark, and the translucent wash could not let the board through.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setBrush(wash);
        p.drawEllipse(centre, kRingInner, kRingInner);
    });
    // what the lifted piece and its side hide of the ring
    Layer cover = paintPiece(
        true,
        [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawPath(outline);
        },
        canvas);
    // Merges face and side into one mask; just its alpha is read, so the black does not matter.
    cover.drawOver(pieceSide(outline, true, Qt::black, canvas));
    for (int y = 0; y < ring.height(); ++y)
        for (int x = 0; x < ring.width(); ++x) {
            // The sprite is already flattened, so the ring cannot be slipped under the piece.
            // Cutting the piece's shape out of the ring gives the same look when it is drawn on
            // top.
            const float keep = 1.0f - cover.at(x, y).a;
            Rgba& px = ring.at(x, y);
            px.r *= keep;
            px.g *= keep;
            px.b *= keep;
            px.a *= keep;
        }
    sprite.drawOver(ring);
}
