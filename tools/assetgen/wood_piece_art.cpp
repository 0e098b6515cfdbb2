/*
 * Builds the sprites of a wooden board game set as a list of layers, each piece painted from a
 * small description of its colours, inlay and radius. discSprite stacks a hard shadow, a side for
 * lifted pieces and the painted face, all from the same description, and litDiscSprite adds a ring
 * of light to that result. woodPieceSprites and woodPieceKeys are parallel lists: entry k of one
 * belongs to entry k of the other, so a sprite added, dropped or moved needs the same change in
 * both.
 */
#include "tools/assetgen/wood_piece_art.h"

#include "tools/assetgen/sheets.h"
#include "tools/assetgen/sprite_kit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

const QColor kShadow(124, 80, 44);  // the wooden board in the shade of a piece

enum class Inlay { GoldRing, OneDot, TwoDots };

struct DiscLook {
    QColor base;
    QColor inlay;
    Inlay kind;
    double radius;
};

// Works around the origin in 1x units, so the painter must arrive already moved to the disc's
// centre and scaled. The order is body, bevel, rim, inlay, each covering part of the one before.
void paintDisc(QPainter& p, const DiscLook& d) {
    const double R = d.radius;
    p.setPen(Qt::NoPen);
    // The highlight sits up and to the left, about 0.6 R from the centre. The farthest point of
    // the rim is then about 1.6 R away, which is the gradient's radius, so the darkest tone is
    // reached just at the lower right edge.
    QRadialGradient body(QPointF(-0.4 * R, -0.45 * R), 1.6 * R);
    body.setColorAt(0, d.base.lighter(140));
    body.setColorAt(0.5, d.base);
    body.setColorAt(1, d.base.darker(150));
    p.setBrush(body);
    p.drawEllipse(QPointF(0, 0), R, R);
    // a bevelled edge: bright where it faces the light, dark where it turns away
    QLinearGradient bevel(QPointF(-R, -R), QPointF(R, R));
    bevel.setColorAt(0, d.base.lighter(170));
    bevel.setColorAt(0.5, d.base);
    bevel.setColorAt(1, d.base.darker(200));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(bevel), 1.4));
    // Strokes are centred on their path, so the radii are reduced to keep the paint inside R: this
    // one covers R - 1.8 to R - 0.4, and the dark rim below covers R - 0.7 to R. They overlap a
    // little, leaving no gap between them.
    p.drawEllipse(QPointF(0, 0), R - 1.1, R - 1.1);
    p.setPen(QPen(d.base.darker(260), 0.7));
    p.drawEllipse(QPointF(0, 0), R - 0.35, R - 0.35);

    // Pen and brush for the plain dots; the ring cases replace them with their own.
    p.setPen(QPen(d.inlay.darker(160), 0.5));
    p.setBrush(d.inlay);
    switch (d.kind) {
    case Inlay::GoldRing: {
        p.setBrush(Qt::NoBrush);
        QLinearGradient gold(QPointF(-R, -R), QPointF(R, R));
        gold.setColorAt(0, d.inlay.lighter(130));
        gold.setColorAt(1, d.inlay.darker(140));
        p.setPen(QPen(QBrush(gold), 1.5));
        p.drawEllipse(QPointF(0, 0), R * 0.6, R * 0.6);
        p.setPen(QPen(d.inlay.darker(170), 0.4));
        p.setBrush(QBrush(gold));
        QPolygonF rhomb({QPointF(0, -3.2), QPointF(3.2, 0), QPointF(0, 3.2), QPointF(-3.2, 0)});
        p.drawPolygon(rhomb);
        break;
    }
    case Inlay::OneDot:
        p.drawEllipse(QPointF(0, 0), 2.4, 2.4);
        break;
    case Inlay::TwoDots:
        p.drawEllipse(QPointF(-3.2, 0), 2.1, 2.1);
        p.drawEllipse(QPointF(3.2, 0), 2.1, 2.1);
        // the two-point piece's mark, which tells it from a one-point piece without
        // its colour: a ring inlaid round the dots
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(d.inlay, 1.25));
        // The ring has to clear the dots. With R = 11.2 its inner edge is at about 6.3, while the
        // dots with their outline reach 3.2 + 2.1 + 0.25 = 5.55.
        p.drawEllipse(QPointF(0, 0), R * 0.62, R * 0.62);
        break;
    }
}

QPainterPath discOutline(const DiscLook& d) {
    QPainterPath outline;
    outline.addEllipse(QPointF(0, 0), d.radius, d.radius);
    return outline;
}

// The layers go on from the bottom up, and all take the same canvas so that they line up. A
// resting piece has no visible side, so only its shadow and face are drawn.
Layer discSprite(const DiscLook& d, bool lifted, const PieceCanvas& canvas = {}) {
    const QPainterPath outline = discOutline(d);
    Layer sprite = hardShadow(outline, lifted, kShadow, canvas);
    if (lifted) sprite.drawOver(pieceSide(outline, lifted, d.base.darker(220), canvas));
    sprite.drawOver(paintPiece(
        lifted, [&](QPainter& p) { paintDisc(p, d); }, canvas));
    return sprite;
}

// A disc that the move under the pointer would capture: lifted, in a ring of light.
Layer litDiscSprite(const DiscLook& d, int scale) {
    Layer sprite = discSprite(d, true, litCanvas(scale));
    addLitRing(sprite, discOutline(d), false);
    return sprite;
}

// Where a kas stood before it was picked up: a thin ring of its colour.
Layer homeRing(QColor colour, const PieceCanvas& canvas) {
    return paintPiece(
        false,
        [&](QPainter& p) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(colour, 1.6));
            // With half the pen's width the ring reaches 11.3, so it stays within the 12.0 radius
            // of the kas that stood there.
            p.drawEllipse(QPointF(0, 0), 10.5, 10.5);
        },
        canvas);
}

}  // namespace

// The looks hold the same measures at every scale; scale enters only through the canvases. The
// order is resting kas, lifted kas, home rings, resting point pieces, lit point pieces, with the
// computer's kas before the human's and one point before two.
std::vector<Layer> woodPieceSprites(int scale) {
    const PieceCanvas canvas = spriteCanvas(scale);
    const QColor gold(222, 176, 70);
    const DiscLook computerKas{QColor(176, 34, 32), gold, Inlay::GoldRing, 12.0};
    const DiscLook humanKas{QColor(34, 74, 156), gold, Inlay::GoldRing, 12.0};
    const DiscLook onePoint{QColor(58, 38, 30), QColor(236, 220, 182), Inlay::OneDot, 11.2};
    const DiscLook twoPoint{QColor(238, 224, 188), QColor(70, 44, 30), Inlay::TwoDots, 11.2};
    std::vector<Layer> rows;
    rows.push_back(discSprite(computerKas, false, canvas));
    rows.push_back(discSprite(humanKas, false, canvas));
    rows.push_back(discSprite(computerKas, true, canvas));
    rows.push_back(discSprite(humanKas, true, canvas));
    rows.push_back(homeRing(computerKas.base, canvas));
    rows.push_back(homeRing(humanKas.base, canvas));
    rows.push_back(discSprite(onePoint, false, canvas));
    rows.push_back(discSprite(twoPoint, false, canvas));
    rows.push_back(litDiscSprite(onePoint, scale));
    rows.push_back(litDiscSprite(twoPoint, scale));
    return rows;
}

QColor woodPieceMatte() { return QColor(186, 132, 80); }

std::vector<QRgb> woodPieceKeys() {
    // In the order of woodPieceSprites: the fifth key, for example, goes with the computer's home
    // ring. Neighbouring sprites have different keys.
    return {qRgb(255, 0, 255), qRgb(0, 255, 0),   qRgb(255, 0, 255), qRgb(0, 255, 0),   qRgb(0, 255, 255),
            qRgb(255, 255, 0), qRgb(255, 0, 255), qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(0, 255, 255)};
}
