// The mask method: narrow key-colour sheets, the mask sheet they become, and the guide frames
// drawn by the same AND-then-OR raster copy.
#include "render/sprites.h"
#include "tests/render/sheets.h"

#include <gtest/gtest.h>

#include <optional>

using namespace render;
using namespace render_test;

namespace {

constexpr QRgb kWhite = 0xffffffffu;
constexpr QRgb kBlack = 0xff000000u;

QRgb keyOf(int sprite) { return qRgb(sprite * 20 + 5, 250 - sprite * 20, sprite * 13 + 1); }
QRgb pieceOf(int sprite) { return qRgb(200 - sprite * 9, sprite * 17 + 30, 90 + sprite); }

// A narrow sheet, 29 wide: sprite r on its own key colour, with a square piece (columns and
// rows 5..23) in which (14, 14) has the sprite's own key colour (a hole) and (10, 10) the
// next sprite's key colour (which is just a colour here).
QImage keyedSheet(int width = 29) {
    QImage sheet(width, 290, QImage::Format_RGB32);
    for (int r = 0; r < 10; ++r)
        for (int y = 0; y < 29; ++y)
            for (int c = 0; c < width; ++c) {
                const bool inPiece = c >= 5 && c <= 23 && y >= 5 && y <= 23;
                QRgb colour = inPiece ? pieceOf(r) : keyOf(r);
                if (c == 14 && y == 14) colour = keyOf(r);
                if (c == 10 && y == 10) colour = keyOf((r + 1) % 10);
                sheet.setPixel(c, r * 29 + y, colour);
            }
    return sheet;
}

// What a sprite of keyedSheet looks like at (col, row) of its 29 x 29 block, or nothing when
// the board shows through.
std::optional<QRgb> keyedSpritePixel(int sprite, int col, int row) {
    if (col == 14 && row == 14) return std::nullopt;
    if (col == 10 && row == 10) return keyOf((sprite + 1) % 10);
    if (col >= 5 && col <= 23 && row >= 5 && row <= 23) return pieceOf(sprite);
    return std::nullopt;
}

TEST(NarrowSheet, EachSpriteHasItsOwnKeyColourMatchedAnywhereInThePiece) {
    SpriteSheet sprites;
    sprites.preparePieceSheet(keyedSheet());
    ASSERT_FALSE(sprites.useAlphaBlend());
    const QImage background = patternedBackground(29, 29);
    for (int sprite = 0; sprite < 10; ++sprite) {
        QImage target = background;
        sprites.drawPieceSprite(target, sprite, 14, 14);
        for (int row = 0; row < 29; ++row)
            for (int col = 0; col < 29; ++col) {
                const QRgb expected = keyedSpritePixel(sprite, col, row).value_or(background.pixel(col, row));
                ASSERT_EQ(target.pixel(col, row), expected)
                    << "sprite " << sprite << " at (" << col << ", " << row << ")";
            }
    }
}

TEST(NarrowSheet, BecomesAWhiteOnBlackMaskBesideABlackBackedImage) {
    SpriteSheet sprites;
    sprites.preparePieceSheet(keyedSheet());
    ASSERT_EQ(sprites.maskSheet().size(), QSize(58, 290));
    for (int sprite = 0; sprite < 10; ++sprite)
        for (int row = 0; row < 29; ++row)
            for (int col = 0; col < 29; ++col) {
                const auto piece = keyedSpritePixel(sprite, col, row);
                const int y = sprite * 29 + row;
                ASSERT_EQ(sprites.maskSheet().pixel(col, y), piece ? kBlack : kWhite) << col << "," << y;
                ASSERT_EQ(sprites.maskSheet().pixel(col + 29, y), piece.value_or(kBlack)) << col << "," << y;
            }
}

TEST(MaskMethod, IsABitwiseAndWithTheMaskThenOrWithTheImage) {
    SpriteSheet sprites;
    // Not just a choice between board and sprite: grey masks and images combine bit by bit.
    // A sheet only ever makes black and white masks, so grey is written into the sheet's own
    // mask sheet (the owner's object is not const; its accessor only is).
    sprites.preparePieceSheet(keyedSheet());
    QImage& maskSheet = const_cast<QImage&>(sprites.maskSheet());
    for (int y = 29 * 2; y < 29 * 3; ++y)
        for (int c = 0; c < 29; ++c) {
            maskSheet.setPixel(c, y, qRgb(0xf0, 0x0f, 0x81));
            maskSheet.setPixel(c + 29, y, qRgb(0x01, 0x20, 0x06));
        }
    QImage target = filled(40, 40, qRgb(0x3c, 0xa5, 0xff));
    sprites.drawPieceSprite(target, 2, 20, 20);
    EXPECT_EQ(target.pixel(20, 20), qRgb((0x3c & 0xf0) | 0x01, (0xa5 & 0x0f) | 0x20, (0xff & 0x81) | 0x06));
    EXPECT_EQ(target.pixel(5, 20), qRgb(0x3c, 0xa5, 0xff));  // outside the sprite
}

// A 58 x 87 guide picture: frame f shows a square of its own colour whose size depends on f,
// masked black there and white elsewhere; pixel (0, 0) of each frame has a grey mask.
QRgb frameColour(int f) { return qRgb(10 + f, 200 - f * 50, 100 + f * 70); }
bool inFrameShape(int f, int col, int row) {
    return col >= 4 + 4 * f && col <= 24 - 2 * f && row >= 6 && row <= 20 + f;
}

QImage guidePicture(QImage::Format format = QImage::Format_RGB32) {
    QImage guide(58, 87, format);
    for (int f = 0; f < 3; ++f)
        for (int row = 0; row < 29; ++row)
            for (int col = 0; col < 29; ++col) {
                const bool shape = inFrameShape(f, col, row);
                guide.setPixel(col, f * 29 + row, shape ? frameColour(f) : kBlack);
                guide.setPixel(col + 29, f * 29 + row, shape ? kBlack : kWhite);
            }
    return guide;
}

TEST(GuideFrame, EachFrameIsDrawnFromItsOwnRowsThroughItsMask) {
    // The last picture has an alpha channel that is clear wherever the frame is transparent.
    QImage seeThrough = guidePicture(QImage::Format_ARGB32);
    for (int y = 0; y < 87; ++y)
        for (int x = 0; x < 58; ++x)
            if (!inFrameShape(y / 29, x % 29, y % 29)) seeThrough.setPixel(x, y, seeThrough.pixel(x, y) & 0x00ffffffu);
    const QImage guides[] = {guidePicture(QImage::Format_RGB32), guidePicture(QImage::Format_ARGB32),
                             guidePicture(QImage::Format_RGB888), seeThrough};
    for (const QImage& guide : guides) {
        const QImage::Format format = guide.format();
        const QImage background = patternedBackground(60, 60);
        for (int f = 0; f < 3; ++f) {
            QImage target = background;
            drawGuideFrame(target, guide, f, 30, 31);
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 60; ++x) {
                    const int col = x - 16, row = y - 17;
                    const bool inside = col >= 0 && col < 29 && row >= 0 && row < 29;
                    const QRgb expected = inside && inFrameShape(f, col, row) ? frameColour(f) : background.pixel(x, y);
                    ASSERT_EQ(target.pixel(x, y), expected)
                        << "format " << format << " frame " << f << " at (" << x << ", " << y << ")";
                }
        }
    }
}

TEST(GuideFrame, CombinesBitwiseLikeTheSprites) {
    QImage guide = guidePicture();
    guide.setPixel(29, 29, qRgb(0x0f, 0xf0, 0x00));  // frame 1, pixel (0, 0): grey mask
    guide.setPixel(0, 29, qRgb(0x10, 0x01, 0x80));
    QImage target = filled(29, 29, qRgb(0x55, 0x55, 0x55));
    drawGuideFrame(target, guide, 1, 14, 14);
    EXPECT_EQ(target.pixel(0, 0), qRgb(0x05 | 0x10, 0x50 | 0x01, 0x80));
}

TEST(GuideFrame, WhatThePictureLacksIsTransparent) {
    const QImage background = patternedBackground(29, 29);
    struct Case {
        const char* name;
        QImage guide;
        int frame;
    };
    const Case cases[] = {
        {"frame below the picture", guidePicture(), 3},
        {"negative frame", guidePicture(), -1},
        {"one-frame picture", guidePicture().copy(0, 0, 58, 29), 1},
        {"null picture", QImage(), 0},
    };
    for (const Case& c : cases) {
        QImage target = background;
        drawGuideFrame(target, c.guide, c.frame, 14, 14);
        EXPECT_EQ(target, background) << c.name;
    }
    // A picture too narrow for its mask columns draws only where both halves exist.
    QImage target = background;
    drawGuideFrame(target, guidePicture().copy(0, 0, 40, 87), 0, 14, 14);
    for (int row = 0; row < 29; ++row)
        for (int col = 0; col < 29; ++col) {
            const QRgb expected = col < 11 && inFrameShape(0, col, row) ? frameColour(0) : background.pixel(col, row);
            ASSERT_EQ(target.pixel(col, row), expected) << col << "," << row;
        }
}

}  // namespace
