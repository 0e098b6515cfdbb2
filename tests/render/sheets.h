// Piece sheets, backgrounds and pixel helpers shared by the sprite tests.
#pragma once

#include <QImage>

#include <cstdint>

namespace render_test {

// A board-like background in which neighbouring pixels and all three channels differ, so a
// pixel drawn from the wrong place or a swapped channel shows.
inline QImage patternedBackground(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(
                x, y, qRgb((x * 37 + y * 11 + 5) & 255, (x * 7 + y * 53 + 100) & 255, (x * 91 + y * 3 + 200) & 255));
    return image;
}

inline QImage filled(int width, int height, QRgb colour, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

// A wide sheet (58 x 290) whose every sprite pixel has `colour` and map value `weight`.
inline QImage uniformWideSheet(QRgb colour, int weight) {
    QImage sheet(58, 290, QImage::Format_RGB32);
    for (int y = 0; y < 290; ++y)
        for (int c = 0; c < 29; ++c) {
            sheet.setPixel(c, y, colour);
            sheet.setPixel(c + 29, y, qRgb(weight, weight, weight));
        }
    return sheet;
}

// One channel of the blend, written out the long way: s * (255 - a) + d * a, over 255, down.
inline int blendChannel(int sprite, int destination, int weight) {
    const std::int64_t numerator = std::int64_t(sprite) * (255 - weight) + std::int64_t(destination) * weight;
    return int(numerator / 255);
}

inline QRgb blendPixel(QRgb sprite, QRgb destination, int weight) {
    return qRgb(blendChannel(qRed(sprite), qRed(destination), weight),
                blendChannel(qGreen(sprite), qGreen(destination), weight),
                blendChannel(qBlue(sprite), qBlue(destination), weight));
}

// The 29 x 29 block of `image` whose top-left corner is (left, top), as its own picture.
inline QImage block(const QImage& image, int left, int top) { return image.copy(left, top, 29, 29); }

}  // namespace render_test
