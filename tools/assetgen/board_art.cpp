#include "tools/assetgen/board_art.h"

#include "tools/assetgen/layer.h"
#include "tools/assetgen/noise.h"
#include "tools/assetgen/ornament.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int kFrame = 21;  // the frame keeps to the outer margin, clear of the sprites

QPoint point(int u, int v) { return QPoint(kCell + u * kCell, kCell + v * kCell); }

int clampByte(float v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); }

QRgb shade(QRgb c, float delta) {
    return qRgb(clampByte(qRed(c) + delta), clampByte(qGreen(c) + delta), clampByte(qBlue(c) + delta));
}

QRgb mixRgb(QRgb a, QRgb b, float t) {
    return qRgb(clampByte(qRed(a) + (qRed(b) - qRed(a)) * t), clampByte(qGreen(a) + (qGreen(b) - qGreen(a)) * t),
                clampByte(qBlue(a) + (qBlue(b) - qBlue(a)) * t));
}

struct BoardLook {
    // The playing field's colour at a point, in 1x pixels; a pixel's centre at 1x is at
    // whole coordinates.
    std::function<QRgb(float, float)> ground;
    OrnamentColours band;
    QColor edge, rule;
    OrnamentColours star;
    double starRadius;
    float grain;  // strength of the fine grain laid over everything but the lines
    uint32_t seed;
    QRgb line;         // the lines themselves
    float grooveLift;  // how much lighter the pixel beside each line is (a cut groove)
};

// Walks a horizontal, vertical or 45-degree segment pixel by pixel.
void forEachPixel(const GridSegment& s, const std::function<void(int, int)>& visit) {
    const int dx = (s.to.x() > s.from.x()) - (s.to.x() < s.from.x());
    const int dy = (s.to.y() > s.from.y()) - (s.to.y() < s.from.y());
    const int steps = std::max(std::abs(s.to.x() - s.from.x()), std::abs(s.to.y() - s.from.y()));
    for (int i = 0; i <= steps; ++i) visit(s.from.x() + i * dx, s.from.y() + i * dy);
}

// The lines at scale 2 and over: each device pixel takes the line's colour by how much of
// it the line covers. A row or column covers exactly the area of its 1x pixels; a diagonal
// is as heavy as its 1x staircase (one pixel a row), smoothed instead of stepped.
void drawScaledLines(QImage& img, const BoardLook& look, int scale) {
    const std::vector<GridSegment> segments = boardSegments();
    // Distance from the pixel centre (px, py) to the segment's centre line, in device pixels.
    const auto coverage = [scale](const GridSegment& s, QPoint shift, double px, double py) {
        const double ax = scale * (s.from.x() + 0.5) + shift.x(), ay = scale * (s.from.y() + 0.5) + shift.y();
        const double bx = scale * (s.to.x() + 0.5) + shift.x(), by = scale * (s.to.y() + 0.5) + shift.y();
        const double dx = bx - ax, dy = by - ay, length = std::hypot(dx, dy);
        const double ux = dx / length, uy = dy / length;
        const bool diagonal = dx != 0 && dy != 0;
        const double width = diagonal ? scale / std::sqrt(2.0) : scale;
        const double along = std::clamp((px - ax) * ux + (py - ay) * uy, -scale / 2.0, length + scale / 2.0);
        const double d = std::hypot(px - (ax + along * ux), py - (ay + along * uy));
        return std::clamp(width / 2 + 0.5 - d, 0.0, 1.0);
    };
    const auto paint = [&](bool lip) {
        for (const GridSegment& s : segments) {
            const bool vertical = s.from.x() == s.to.x();
            // The groove's lit lip lies below and right of each line.
            const QPoint shift = !lip ? QPoint() : vertical ? QPoint(scale, 0) : QPoint(0, scale);
            const QRect box =
                QRect(scale * s.from, scale * s.to).normalized().adjusted(-2 * scale, -2 * scale, 3 * scale, 3 * scale);
            for (int y = std::max(box.top(), 0); y <= std::min(box.bottom(), img.height() - 1); ++y)
                for (int x = std::max(box.left(), 0); x <= std::min(box.right(), img.width() - 1); ++x) {
                    const double c = coverage(s, shift, x + 0.5, y + 0.5);
                    if (c <= 0) continue;
                    const QRgb under = img.pixel(x, y);
                    img.setPixel(x, y,
                                 lip ? shade(under, look.grooveLift * float(c)) : mixRgb(under, look.line, float(c)));
                }
        }
    };
    paint(true);
    paint(false);
}

QImage paintBoard(const BoardLook& look, int scale) {
    const int side = kBoardSide * scale;
    QImage img(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            img.setPixel(x, y, look.ground((x + 0.5f) / scale - 0.5f, (y + 0.5f) / scale - 0.5f));
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.scale(scale, scale);
        drawBoardFrame(p, kBoardSide, kFrame, look.band, look.edge, look.rule);
        drawStar(p, QPointF(point(5, 5)) + QPointF(0.5, 0.5), look.starRadius, look.star);
    }
    // One grain over field, frame and ornament alike keeps them of one material; a grain
    // of the picture's own pixels, at any scale.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            img.setPixel(x, y, shade(img.pixel(x, y), (latticeUnit(x, y, look.seed + 7) - 0.5f) * look.grain));
    if (scale > 1) {
        drawScaledLines(img, look, scale);
        return img;
    }

    // At 1x the lines are exactly the pixels the game's own line drawing lays down.
    const std::vector<GridSegment> segments = boardSegments();
    // The groove's lit lip goes below and right of each line, drawn first so that no
    // lip ever lands on another line's pixel.
    for (const GridSegment& s : segments) {
        const bool vertical = s.from.x() == s.to.x();
        forEachPixel(s, [&](int x, int y) {
            const int lx = vertical ? x + 1 : x, ly = vertical ? y : y + 1;
            img.setPixel(lx, ly, shade(img.pixel(lx, ly), look.grooveLift));
        });
    }
    for (const GridSegment& s : segments) forEachPixel(s, [&](int x, int y) { img.setPixel(x, y, look.line); });
    return img;
}

float smooth(float t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace

std::vector<GridSegment> boardSegments() {
    std::vector<GridSegment> s;
    for (int k = 0; k <= 10; ++k) {
        if (k == 5) continue;
        s.push_back({point(0, k), point(10, k)});
        s.push_back({point(k, 0), point(k, 10)});
    }
    s.push_back({point(0, 5), point(4, 5)});
    s.push_back({point(6, 5), point(10, 5)});
    s.push_back({point(5, 0), point(5, 4)});
    s.push_back({point(5, 6), point(5, 10)});
    s.push_back({point(0, 0), point(4, 4)});
    s.push_back({point(6, 6), point(10, 10)});
    s.push_back({point(10, 0), point(6, 4)});
    s.push_back({point(4, 6), point(0, 10)});
    return s;
}

QImage sandBoard(int scale) {
    BoardLook look;
    const QRgb sand = qRgb(224, 194, 142);
    look.seed = 11;
    look.ground = [sand](float x, float y) {
        const float mottle = fractalNoise(x, y, 110, 4, 11) - 0.5f;
        const float ripple = std::sin((x * 0.55f + y) / 8.0f + 7.0f * fractalNoise(x, y, 160, 2, 12));
        // specks are 1x pixels, at the same places at every scale
        const float speck = latticeUnit(int(std::floor(x + 0.5f)), int(std::floor(y + 0.5f)), 13);
        const float dx = (x - 264.5f) / 264.5f, dy = (y - 264.5f) / 264.5f;
        float delta = mottle * 18.0f + ripple * 2.2f - (dx * dx + dy * dy) * 9.0f;
        if (speck > 0.988f)
            delta -= 16.0f;
        else if (speck < 0.008f)
            delta += 12.0f;
        return qRgb(clampByte(qRed(sand) + delta), clampByte(qGreen(sand) + delta * 0.92f),
                    clampByte(qBlue(sand) + delta * 0.8f));
    };
    look.band = {QColor(118, 30, 36), QColor(214, 166, 64), QColor(246, 222, 150), QColor(58, 18, 16)};
    look.edge = QColor(84, 46, 24);
    look.rule = QColor(200, 152, 60);
    look.star = {QColor(118, 30, 36), QColor(212, 164, 62), QColor(248, 226, 160), QColor(70, 36, 20)};
    look.starRadius = 17;
    look.grain = 7;
    look.line = qRgb(70, 44, 24);
    look.grooveLift = 22;
    return paintBoard(look, scale);
}

QImage woodBoard(int scale) {
    BoardLook look;
    look.seed = 21;
    look.ground = [](float x, float y) {
        // Growth rings of a quarter-sawn plank: bands along x, bent by slow noise.
        const float bend = 34.0f * fractalNoise(x, y, 230, 3, 21) + 6.0f * fractalNoise(x, y, 45, 2, 22);
        const float t = (y + bend) / (9.5f + 5.0f * fractalNoise(x, y, 300, 2, 25));
        const float ring = t - std::floor(t);
        const float late = smooth((ring - 0.55f) / 0.3f) * (1 - smooth((ring - 0.92f) / 0.08f));
        const float fibre = valueNoise(x * 0.08f, y * 2.4f, 1.0f, 23) - 0.5f;
        const float patch = fractalNoise(x, y, 140, 3, 24) - 0.5f;
        QRgb c = mixRgb(qRgb(204, 148, 90), qRgb(160, 102, 58), late * 0.42f);
        return shade(c, fibre * 14.0f + patch * 20.0f);
    };
    look.band = {QColor(88, 50, 28), QColor(232, 202, 146), QColor(150, 96, 50), QColor(44, 24, 12)};
    look.edge = QColor(64, 36, 18);
    look.rule = QColor(228, 196, 138);
    look.star = {QColor(88, 50, 28), QColor(232, 202, 146), QColor(150, 96, 50), QColor(52, 28, 14)};
    look.starRadius = 16;
    look.grain = 6;
    look.line = qRgb(46, 26, 12);
    look.grooveLift = 20;
    return paintBoard(look, scale);
}

QImage marbleBoard(int scale) {
    BoardLook look;
    look.seed = 31;
    look.ground = [](float x, float y) {
        // veins run on a slant, bent by turbulence; broad grey drifts follow them
        const float turbulence = fractalNoise(x, y, 260, 5, 31);
        const float v = std::abs(std::sin((x * 0.8f + y * 0.5f) / 60.0f + 5.0f * turbulence));
        const float vein = std::pow(1.0f - v, 12.0f);
        const float drift = std::pow(1.0f - v, 3.0f);
        const float fine =
            std::pow(1.0f - std::abs(std::sin((x * 0.25f - y) / 31.0f + 6.0f * fractalNoise(x, y, 140, 4, 32))), 24.0f);
        const float cloud = fractalNoise(x, y, 90, 4, 33) - 0.5f;
        QRgb c = shade(qRgb(236, 234, 228), cloud * 12.0f);
        c = mixRgb(c, qRgb(196, 200, 206), drift * 0.45f);
        c = mixRgb(c, qRgb(140, 146, 158), vein * 0.7f);
        c = mixRgb(c, qRgb(182, 180, 176), fine * 0.35f);
        return c;
    };
    look.band = {QColor(36, 86, 68), QColor(204, 166, 88), QColor(246, 226, 168), QColor(18, 40, 32)};
    look.edge = QColor(26, 52, 44);
    look.rule = QColor(198, 160, 84);
    look.star = {QColor(36, 86, 68), QColor(204, 166, 88), QColor(246, 226, 168), QColor(24, 48, 40)};
    look.starRadius = 16;
    look.grain = 5;
    look.line = qRgb(40, 46, 56);
    look.grooveLift = 10;
    return paintBoard(look, scale);
}
