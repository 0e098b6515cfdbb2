/*
 * Paints the gem piece sheet: faceted stones for the two kas and smooth domed ones for the other
 * pieces. Each sprite is stacked from layers that share one canvas and one `lifted` flag, so
 * shadow, side, face and highlight line up. Facet colours come from a small lighting model, in
 * which a facet's direction and slope give a brightness and the brightness gives a tone of the
 * stone's base colour. The finished sprites are listed in a fixed row order that drawing code
 * selects by number.
 */
#include "tools/assetgen/gem_art.h"

#include "tools/assetgen/noise.h"
#include "tools/assetgen/sheets.h"
#include "tools/assetgen/sprite_kit.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {

// Direction of the light, pointing from the piece towards the lamp at the top left.
constexpr double kLightX = -0.55, kLightY = -0.6, kLightZ = 0.58;

// Because y grows downwards, angles run clockwise on screen: 0 is right, 90 is down and -130 is at
// the upper left.
QPointF polar(double radius, double degrees) {
    const double a = degrees * M_PI / 180.0;
    return QPointF(radius * std::cos(a), radius * std::sin(a));
}

// How brightly a facet tilted `slope` (0 flat .. 1 steep) towards `facing` degrees
// catches the light, 0..1.
double facetLight(double facing, double slope) {
    // The facet's normal is (cos * slope, sin * slope, 1), divided by its length before the dot
    // product with the light. A flat facet gets 0.58; at slope 1, one facing the lamp gets about
    // 0.99, and one facing directly away comes out negative and is cut to 0.
    const double a = facing * M_PI / 180.0;
    const double nx = std::cos(a) * slope, ny = std::sin(a) * slope, nz = 1.0;
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    return std::max(0.0, (nx * kLightX + ny * kLightY + nz * kLightZ) / len);
}

// The two ranges meet at 0.75, where the base colour appears unchanged. Below it the colour is
// scaled, down to a quarter at 0; above it the colour moves towards white, at most 80% of the way.
// A light of 1.025 gives w = 0.5, which takes a channel of 0.2 to 0.52.
QColor tone(QColor base, double light) {
    // dark facets keep the stone's colour deep; bright ones run towards white
    const double t = std::clamp(light, 0.0, 1.3);
    if (t < 0.75)
        return QColor::fromRgbF(base.redF() * (0.25 + t), base.greenF() * (0.25 + t), base.blueF() * (0.25 + t));
    const double w = std::min(1.0, (t - 0.75) / 0.55);
    return QColor::fromRgbF(base.redF() + (1 - base.redF()) * w * 0.8, base.greenF() + (1 - base.greenF()) * w * 0.8,
                            base.blueF() + (1 - base.blueF()) * w * 0.8);
}

// Builds the stone from eight 45-degree sectors between three radii: the table, the star points
// and the girdle at R. The seed varies the brightness of single facets, so two stones need not
// sparkle alike.
void paintFacetedGem(QPainter& p, QColor base, double R, uint32_t seed) {
    const double table = R * 0.44, star = R * 0.7;
    p.setPen(Qt::NoPen);
    p.setBrush(base.darker(250));
    // The dark disc goes under the facets because their straight outer edges fall short of the
    // circle, by about 0.23 at R = 12, and it fills those slivers.
    p.drawEllipse(QPointF(0, 0), R, R);
    for (int i = 0; i < 8; ++i) {
        const double a0 = i * 45.0, a1 = a0 + 45.0, am = a0 + 22.5;
        const float sparkle = latticeUnit(i, 0, seed) * 0.35f - 0.1f;
        // star facet between the table and the crown
        QPolygonF starFacet({polar(table, a0), polar(table, a1), polar(star, am)});
        // Slopes grow outwards, 0.35 here, 0.7 for the kites and 1.0 at the girdle, so the
        // contrast between the lit and shaded sides is strongest at the rim.
        p.setBrush(tone(base, facetLight(am, 0.35) + sparkle));
        p.drawPolygon(starFacet);
        // kite from one table corner out to the girdle
        QPolygonF kite({polar(table, a1), polar(star, am), polar(R, a1), polar(star, a1 + 22.5)});
        p.setBrush(tone(base, facetLight(a1, 0.7) + latticeUnit(i, 1, seed) * 0.3f - 0.1f));
        p.drawPolygon(kite);
        // two girdle facets
        QPolygonF g1({polar(star, am), polar(R, a0), polar(R, am)});
        QPolygonF g2({polar(star, am), polar(R, am), polar(R, a1)});
        // Each girdle facet spans 22.5 degrees, so its middle lies about 11 degrees to either side
        // of `am`.
        p.setBrush(tone(base, facetLight(am - 11, 1.0) + latticeUnit(i, 2, seed) * 0.3f - 0.15f));
        p.drawPolygon(g1);
        p.setBrush(tone(base, facetLight(am + 11, 1.0) + latticeUnit(i, 3, seed) * 0.3f - 0.15f));
        p.drawPolygon(g2);
    }
    // the flat table, lit evenly with a glow of colour from inside
    QPolygonF top;
    for (int i = 0; i < 8; ++i) top << polar(table, i * 45.0);
    // The glow sits right of and below the centre, away from the lamp, as if light had crossed the
    // stone.
    QRadialGradient glow(QPointF(table * 0.3, table * 0.35), table * 1.3);
    glow.setColorAt(0, tone(base, 0.95));
    glow.setColorAt(1, tone(base, 0.55));
    p.setBrush(glow);
    p.drawPolygon(top);
    // facet edges catch a little light
    p.setBrush(Qt::NoBrush);
    QColor edge(255, 255, 255, 70);
    p.setPen(QPen(edge, 0.35));
    p.drawPolygon(top);
    for (int i = 0; i < 8; ++i) {
        const double a0 = i * 45.0;
        p.drawLine(polar(table, a0), polar(star, a0 + 22.5));
        p.drawLine(polar(star, a0 + 22.5), polar(table, a0 + 45));
        p.drawLine(polar(table, a0), polar(R, a0));
        p.drawLine(polar(star, a0 + 22.5), polar(R, a0 + 22.5));
    }
    p.setPen(QPen(base.darker(300), 0.6));
    // Half the pen's width falls outside its path, so a radius of R - 0.3 makes the 0.6 stroke end
    // exactly at R.
    p.drawEllipse(QPointF(0, 0), R - 0.3, R - 0.3);
    // a star of light on the upper left
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(polar(table * 0.9, -130), 1.2, 1.2);
}

// A smooth dome shaded by one off-centre gradient. The opaque stone needs the stronger lightening
// because it is nearly black: onyx's largest channel, 46, rises to about 120 at 260, while jade's
// 160 already reaches 240 at 150.
void paintCabochon(QPainter& p, QColor base, double R, bool translucent) {
    p.setPen(Qt::NoPen);
    QRadialGradient dome(QPointF(-0.3 * R, -0.35 * R), 1.45 * R);
    dome.setColorAt(0.0, base.lighter(translucent ? 150 : 260));
    dome.setColorAt(0.35, base);
    dome.setColorAt(1.0, base.darker(translucent ? 190 : 160));
    p.setBrush(dome);
    p.drawEllipse(QPointF(0, 0), R, R);
    if (translucent) {
        // light that has passed through the stone glows on the far side
        QRadialGradient inner(QPointF(0.42 * R, 0.45 * R), 0.6 * R);
        QColor glow = base.lighter(165);
        glow.setAlphaF(0.75);
        inner.setColorAt(0, glow);
        // Both stops keep the same colour and differ in alpha alone. Past the gradient's radius
        // the fill stays fully transparent, so painting the whole disc changes just the far side
        // and cannot spill over the edge.
        glow.setAlphaF(0);
        inner.setColorAt(1, glow);
        p.setBrush(inner);
        p.drawEllipse(QPointF(0, 0), R, R);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(base.darker(translucent ? 240 : 300), 0.6));
    p.drawEllipse(QPointF(0, 0), R - 0.3, R - 0.3);
}

// The shine is painted in white on a layer of its own so that it can be blurred and faded without
// softening the stone beneath. The blur follows the canvas unit and so looks alike at every scale.
Layer highlight(double R, bool lifted, float strength, const PieceCanvas& canvas) {
    Layer spot = paintPiece(
        lifted,
        [&](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.save();
            p.translate(-0.38 * R, -0.42 * R);
            // The turn lays the long axis roughly along the rim at the upper left. It is undone
            // before the small second spot, which is placed in the piece's own axes.
            p.rotate(-40);
            p.drawEllipse(QPointF(0, 0), 0.34 * R, 0.2 * R);
            p.restore();
            p.drawEllipse(QPointF(0.45 * R, 0.5 * R), 0.08 * R, 0.08 * R);
        },
        canvas);
    Layer soft = spot.blurred(static_cast<float>(0.6 * canvas.unit));
    soft.fade(strength);
    return soft;
}

enum class Stone { Ruby, Sapphire, Onyx, Jade };

// The two-point piece's mark, which tells it from a one-point piece without its colour: a
// gold ring set into the stone.
void paintGoldRing(QPainter& p, double R) {
    p.setBrush(Qt::NoBrush);
    // The wide dark stroke goes first; the narrower bright one on the same circle leaves about 0.4
    // of it showing on each side as an outline.
    p.setPen(QPen(QColor(120, 84, 20), 1.9));
    p.drawEllipse(QPointF(0, 0), R * 0.52, R * 0.52);
    p.setPen(QPen(QColor(250, 222, 130), 1.05));
    p.drawEllipse(QPointF(0, 0), R * 0.52, R * 0.52);
}

// Layers go on from the bottom up: shadow, the side for a lifted piece, the face, then the
// highlight for domed stones. The faceted stones skip the last step, since their painter draws its
// own spark.
Layer gemSprite(Stone stone, bool lifted, const PieceCanvas& canvas = {}) {
    const bool kas = stone == Stone::Ruby || stone == Stone::Sapphire;
    const double R = kas ? 12.0 : 11.2;
    QPainterPath outline;
    outline.addEllipse(QPointF(0, 0), R, R);
    Layer sprite = castShadow(outline, lifted, lifted ? 0.55f : 0.5f, canvas);
    QColor base;
    // Every stone needs a case here, because `base` has no valid colour until one is set.
    switch (stone) {
    case Stone::Ruby:
        base = QColor(200, 22, 52);
        break;
    case Stone::Sapphire:
        base = QColor(30, 74, 206);
        break;
    case Stone::Onyx:
        base = QColor(40, 40, 46);
        break;
    case Stone::Jade:
        base = QColor(70, 160, 104);
        break;
    }
    if (lifted) sprite.drawOver(pieceSide(outline, lifted, base.darker(kas ? 260 : 200), canvas));
    sprite.drawOver(paintPiece(
        lifted,
        [&](QPainter& p) {
            if (kas)
                paintFacetedGem(p, base, R, stone == Stone::Ruby ? 5 : 6);
            else
                paintCabochon(p, base, R, stone == Stone::Jade);
            // The ring is painted within the face so that it tilts with a lifted stone and lies
            // under the highlight.
            if (stone == Stone::Jade) paintGoldRing(p, R);
        },
        canvas));
    if (!kas) sprite.drawOver(highlight(R, lifted, stone == Stone::Onyx ? 0.75f : 0.6f, canvas));
    return sprite;
}

// A stone that the move under the pointer would capture: lifted, in a ring of light.
Layer litGemSprite(Stone stone, int scale) {
    Layer sprite = gemSprite(stone, true, litCanvas(scale));
    QPainterPath outline;
    // The radius has to equal the one `gemSprite` uses for stones that are not kas, or the ring
    // would not fit the piece.
    outline.addEllipse(QPointF(0, 0), 11.2, 11.2);
    addLitRing(sprite, outline, true);
    return sprite;
}

}  // namespace

std::vector<Layer> gemSprites(int scale) {
    const PieceCanvas canvas = spriteCanvas(scale);
    std::vector<Layer> rows;
    rows.push_back(gemSprite(Stone::Ruby, false, canvas));
    rows.push_back(gemSprite(Stone::Sapphire, false, canvas));
    rows.push_back(gemSprite(Stone::Ruby, true, canvas));
    rows.push_back(gemSprite(Stone::Sapphire, true, canvas));
    // Rows 4 and 5 stay blank but must keep their places: the home cell of a carried kas is drawn
    // from row 5, and the pieces after them are looked up as rows 6 to 9.
    rows.emplace_back(canvas.side, canvas.side);
    rows.emplace_back(canvas.side, canvas.side);
    rows.push_back(gemSprite(Stone::Onyx, false, canvas));
    rows.push_back(gemSprite(Stone::Jade, false, canvas));
    rows.push_back(litGemSprite(Stone::Onyx, scale));
    rows.push_back(litGemSprite(Stone::Jade, scale));
    return rows;
}
