#include "tools/assetgen/button_art.h"

#include "tools/assetgen/sheets.h"
#include "tools/assetgen/sprite_kit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

struct ButtonLook {
    QColor base;
    double radius;
    int holes;            // 2 or 4
    float gloss;          // strength of the highlight on the rim
    bool ringed = false;  // a two-point piece: a dark ring sewn round the holes
};

QPainterPath circle(QPointF c, double r) {
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

QPainterPath holePath(const ButtonLook& b) {
    const double r = b.radius * 0.115;
    QPainterPath path;
    if (b.holes == 2) {
        const double d = b.radius * 0.25;
        path.addPath(circle(QPointF(-d, 0), r));
        path.addPath(circle(QPointF(d, 0), r));
    } else {
        const double d = b.radius * 0.2;
        for (int i = 0; i < 4; ++i) path.addPath(circle(QPointF(i % 2 ? d : -d, i / 2 ? d : -d), r));
    }
    return path;
}

void paintFace(QPainter& p, const ButtonLook& b) {
    const double R = b.radius;
    const double Ri = R * 0.64;
    p.setPen(Qt::NoPen);

    // the rim: a rounded top lit from the upper left
    QRadialGradient body(QPointF(-0.35 * R, -0.4 * R), 1.55 * R);
    body.setColorAt(0.0, b.base.lighter(135));
    body.setColorAt(0.45, b.base);
    body.setColorAt(1.0, b.base.darker(140));
    p.setBrush(body);
    p.drawEllipse(QPointF(0, 0), R, R);

    // the dish: a shallow hollow, so its light runs the other way
    QLinearGradient dish(QPointF(-Ri, -Ri), QPointF(Ri, Ri));
    dish.setColorAt(0.0, b.base.darker(118));
    dish.setColorAt(1.0, b.base.lighter(110));
    p.setBrush(dish);
    p.drawEllipse(QPointF(0, 0), Ri, Ri);

    // the dish's wall: in shade at the upper left, catching light at the lower right
    QLinearGradient wall(QPointF(-Ri, -Ri), QPointF(Ri, Ri));
    wall.setColorAt(0.0, b.base.darker(165));
    wall.setColorAt(0.55, b.base.darker(120));
    wall.setColorAt(1.0, b.base.lighter(145));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(wall), 0.9));
    p.drawEllipse(QPointF(0, 0), Ri, Ri);

    // the two-point piece's mark, which tells it from a one-point piece without its colour
    if (b.ringed) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(b.base.darker(320), 1.25));
        p.drawEllipse(QPointF(0, 0), R * 0.5, R * 0.5);
    }

    // a dark rim around each hole so the holes read on any board
    p.setPen(QPen(b.base.darker(175), 0.75));
    p.drawPath(holePath(b));

    // the outer edge
    p.setPen(QPen(b.base.darker(210), 0.65));
    p.drawEllipse(QPointF(0, 0), R - 0.33, R - 0.33);
}

Layer paintGloss(const ButtonLook& b, bool lifted, const PieceCanvas& canvas) {
    const double R = b.radius;
    Layer gloss = paintPiece(
        lifted,
        [&](QPainter& p) {
            QPainterPath crescent = circle(QPointF(0, 0), R - 1.3);
            crescent = crescent.subtracted(circle(QPointF(0.28 * R, 0.32 * R), R - 1.0));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawPath(crescent);
            p.drawEllipse(QPointF(-0.5 * R, -0.48 * R), 0.16 * R, 0.12 * R);
        },
        canvas);
    Layer soft = gloss.blurred(static_cast<float>(0.55 * canvas.unit));
    soft.fade(b.gloss);
    return soft;
}

ButtonLook lookOf(Button kind) {
    switch (kind) {
    case Button::ComputerKas:
        return {QColor(230, 94, 138), 12.2, 4, 0.6f};
    case Button::HumanKas:
        return {QColor(52, 118, 214), 12.2, 4, 0.6f};
    case Button::OnePoint:
        return {QColor(64, 76, 92), 11.4, 2, 0.32f};
    case Button::TwoPoint:
        break;
    }
    return {QColor(190, 206, 184), 11.4, 4, 0.3f, true};
}

}  // namespace

Layer buttonPicture(Button kind, bool lifted, const PieceCanvas& canvas) {
    const ButtonLook b = lookOf(kind);
    const QPainterPath outline = circle(QPointF(0, 0), b.radius);
    Layer picture = castShadow(outline, lifted, lifted ? 0.5f : 0.55f, canvas);
    if (lifted) picture.drawOver(pieceSide(outline, lifted, b.base.darker(175), canvas));
    picture.drawOver(paintPiece(
        lifted, [&](QPainter& p) { paintFace(p, b); }, canvas));
    picture.drawOver(paintGloss(b, lifted, canvas));
    cutHoles(picture, holePath(b), lifted, canvas);
    return picture;
}

Layer litButtonPicture(Button kind, int scale) {
    Layer picture = buttonPicture(kind, true, litCanvas(scale));
    addLitRing(picture, circle(QPointF(0, 0), lookOf(kind).radius), true);
    return picture;
}

std::vector<Layer> buttonSprites(int scale) {
    const PieceCanvas canvas = spriteCanvas(scale);
    std::vector<Layer> rows;
    rows.push_back(buttonPicture(Button::ComputerKas, false, canvas));
    rows.push_back(buttonPicture(Button::HumanKas, false, canvas));
    rows.push_back(buttonPicture(Button::ComputerKas, true, canvas));
    rows.push_back(buttonPicture(Button::HumanKas, true, canvas));
    rows.emplace_back(canvas.side, canvas.side);  // a kas's home cell while it is carried: nothing
    rows.emplace_back(canvas.side, canvas.side);
    rows.push_back(buttonPicture(Button::OnePoint, false, canvas));
    rows.push_back(buttonPicture(Button::TwoPoint, false, canvas));
    rows.push_back(litButtonPicture(Button::OnePoint, scale));
    rows.push_back(litButtonPicture(Button::TwoPoint, scale));
    return rows;
}
