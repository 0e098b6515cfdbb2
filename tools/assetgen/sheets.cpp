/*
 * Stacks ten square sprites from top to bottom in one RGB888 image, either with an inverted alpha
 * map beside the colours or with clear pixels replaced by a key colour. Both functions throw
 * std::runtime_error on a wrong count. The side comes from the first sprite, so the others must
 * have the same size.
 */
#include "tools/assetgen/sheets.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

QImage makeWideSheet(const std::vector<Layer>& sprites) {
    if (sprites.size() != kSpriteRows) throw std::runtime_error("a sheet needs ten sprites");
    const int side = sprites[0].width();
    QImage sheet(2 * side, side * kSpriteRows, QImage::Format_RGB888);
    for (int row = 0; row < kSpriteRows; ++row) {
        const Layer& s = sprites[row];
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const Rgba& p = s.at(x, y);
                const int opacity = toByte(p.a);
                const int map = 255 - opacity;
                QRgb colour = qRgb(0, 0, 0);
                if (opacity > 0) {
                    auto channel = [&](float premult) {
                        // Divides by the rounded opacity because that is what the map stores: a
                        // premultiplied 0.25 at opacity 128 gives 127. Rounding can push the
                        // quotient past 255, hence the clamp; opacity 0 is kept out by the test
                        // above.
                        return std::clamp(static_cast<int>(std::lround(premult * 255.0f * 255.0f / opacity)), 0, 255);
                    };
                    colour = qRgb(channel(p.r), channel(p.g), channel(p.b));
                }
                const int sy = row * side + y;
                sheet.setPixel(x, sy, colour);
                sheet.setPixel(x + side, sy, qRgb(map, map, map));
            }
    }
    return sheet;
}

QImage makeNarrowSheet(const std::vector<Layer>& sprites, QColor matte, const std::vector<QRgb>& keys) {
    if (sprites.size() != kSpriteRows || keys.size() != kSpriteRows)
        throw std::runtime_error("a sheet needs ten sprites and ten keys");
    const int side = sprites[0].width();
    QImage sheet(side, side * kSpriteRows, QImage::Format_RGB888);
    for (int row = 0; row < kSpriteRows; ++row) {
        const Layer& s = sprites[row];
        // The key's alpha byte is dropped so that the comparison and the final write can set it to
        // 255 themselves.
        const QRgb key = keys[row] & 0xFFFFFFu;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const Rgba& p = s.at(x, y);
                QRgb colour = key;
                const bool corner = x == 0 && y == 0;  // the key's own pixel
                // The corner keeps the key even where the sprite covers it, since that pixel tells
                // the reader which colour is clear.
                if (!corner && p.a >= 0.5f) {
                    const float k = 1.0f - p.a;
                    // Colours are premultiplied, so just the matte is weighted: 0.5 at alpha 0.5
                    // over a matte of 0.4 gives 0.5 + 0.4 * 0.5 = 0.7.
                    int r = toByte(p.r + matte.redF() * k), g = toByte(p.g + matte.greenF() * k),
                        b = toByte(p.b + matte.blueF() * k);
                    // One step of red is enough to differ from the key, and the direction keeps it
                    // in range: 255 becomes 254, 0 becomes 1.
                    if (qRgb(r, g, b) == (key | 0xFF000000u)) r += r > 127 ? -1 : 1;
                    colour = qRgb(r, g, b);
                }
                sheet.setPixel(x, row * side + y, colour | 0xFF000000u);
            }
    }
    return sheet;
}
