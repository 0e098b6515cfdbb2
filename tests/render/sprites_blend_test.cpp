// The blend method: tables built from a wide sheet and the integer blend drawn from them.
#include "render/sprites.h"
#include "tests/render/sheets.h"

#include <gtest/gtest.h>

using namespace render;
using namespace render_test;

namespace {

constexpr int kCentre = 14;  // a sprite centred here covers 0..28

// The three colour parts are already multiplied by 255 - weight and moved to their own bit
// positions: red from bit 0, green from bit 8, blue from bit 16. One SpriteSheet is prepared anew
// for each case, so an entry left from the case before would fail the comparison.
TEST(BlendTables, HoldEachChannelTimesItsShareAtTheWindowsColourPosition) {
    SpriteSheet sprites;
    struct Case {
        QRgb colour;
        int weight;
        std::uint32_t red, green, blue;
    };
    // The last row shows the arithmetic: weight 100 leaves a share of 155, so green 20 becomes 20
    // * 155 * 256. White at weight 0 gives blue 255 * 255 * 65536 = 4261478400, which still fits
    // in 32 unsigned bits but not in a signed int, hence the u suffixes.
    const Case cases[] = {
        {qRgb(1, 2, 3), 0, 255u, 2u * 255 * 256, 3u * 255 * 65536},
        {qRgb(255, 255, 255), 0, 65025u, 16646400u, 4261478400u},  // the largest entries
        {qRgb(255, 255, 255), 255, 0u, 0u, 0u},
        {qRgb(10, 20, 30), 100, 10u * 155, 20u * 155 * 256, 30u * 155 * 65536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour " << std::hex << c.colour << std::dec << " weight " << c.weight);
        sprites.preparePieceSheet(uniformWideSheet(c.colour, c.weight));
        ASSERT_TRUE(sprites.useAlphaBlend());
        // Index k is y * 29 + column. These are the two ends of the first line, the start of the
        // second, the first pixel of sprite row 5 (145 * 29 = 4205) and the last entry, so a wrong
        // stride or a short fill shows.
        for (int k : {0, 28, 29, 4205, kTableSize - 1}) {
            EXPECT_EQ(sprites.blendTables().redPart[k], c.red);
            EXPECT_EQ(sprites.blendTables().greenPart[k], c.green);
            EXPECT_EQ(sprites.blendTables().bluePart[k], c.blue);
            EXPECT_EQ(sprites.blendTables().weight[k], std::uint32_t(c.weight));
        }
    }
}

TEST(BlendTables, ReadOnlyTheRedChannelOfTheMap) {
    SpriteSheet sprites;
    QImage sheet = uniformWideSheet(qRgb(40, 50, 60), 0);
    // Green and blue of the map differ from red, so taking either of them, or an average, gives a
    // weight other than 200. The share left for the sprite is then 55.
    for (int y = 0; y < 290; ++y)
        for (int c = 29; c < 58; ++c) sheet.setPixel(c, y, qRgb(200, 7, 255));
    sprites.preparePieceSheet(sheet);
    EXPECT_EQ(sprites.blendTables().weight[0], 200u);
    EXPECT_EQ(sprites.blendTables().redPart[0], 40u * 55);
}

// Whole sprites drawn over a patterned background, in every row, against the formula.
TEST(BlendMethod, WeightExtremesGiveTheBackgroundOrTheSpriteExactly) {
    SpriteSheet sprites;
    struct Case {
        const char* name;
        QRgb sprite;
        int weight;
        bool backgroundKept;
    };
    // At both extremes the division by 255 is exact: d * 255 / 255 is d, and s * 255 / 255 is s.
    // Whole pictures can therefore be compared without a tolerance.
    const Case cases[] = {
        {"weight 255 keeps the board", qRgb(250, 3, 128), 255, true},
        {"weight 0 puts the sprite colour", qRgb(250, 3, 128), 0, false},
        {"white at weight 0 stays white", qRgb(255, 255, 255), 0, false},
        {"black at weight 0 stays black", qRgb(0, 0, 0), 0, false},
    };
    const QImage background = patternedBackground(29, 29);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprites.preparePieceSheet(uniformWideSheet(c.sprite, c.weight));
        for (int row = 0; row < kSpriteCount; ++row) {
            QImage target = background;
            sprites.drawPieceSprite(target, row, kCentre, kCentre);
            if (c.backgroundKept)
                EXPECT_EQ(target, background) << "row " << row;
            else
                EXPECT_EQ(target, filled(29, 29, c.sprite)) << "row " << row;
        }
    }
}

// With sprite and board both 255 the numerator is 255 * 255 = 65025 whatever the weight, and must
// divide back to 255. A shift by 8 in place of the division would give 254 and darken white areas.
TEST(BlendMethod, WhiteOverWhiteStaysWhiteAtEveryWeight) {
    SpriteSheet sprites;
    for (int weight = 0; weight <= 255; ++weight) {
        sprites.preparePieceSheet(uniformWideSheet(qRgb(255, 255, 255), weight));
        QImage target = filled(29, 29, qRgb(255, 255, 255));
        sprites.drawPieceSprite(target, 3, kCentre, kCentre);
        ASSERT_EQ(target.pixel(7, 7), qRgb(255, 255, 255)) << "weight " << weight;
    }
}

TEST(BlendMethod, RoundsDownPerChannel) {
    SpriteSheet sprites;
    // red (200*127 + 0*128)/255 = 99.6, green (10*127 + 255*128)/255 = 132.98,
    // blue (0*127 + 77*128)/255 = 38.6
    sprites.preparePieceSheet(uniformWideSheet(qRgb(200, 10, 0), 128));
    QImage target = filled(29, 29, qRgb(0, 255, 77));
    sprites.drawPieceSprite(target, 0, kCentre, kCentre);
    // Rounding to the nearest value would give 100, 133 and 39 here, so all three channels tell
    // the two roundings apart.
    EXPECT_EQ(target.pixel(0, 0), qRgb(99, 132, 38));
    EXPECT_EQ(target.pixel(28, 28), qRgb(99, 132, 38));
}

// Every weight, with colours and backgrounds that differ per channel and per pixel, at an
// offset inside a larger target so that row and column addressing is checked too.
TEST(BlendMethod, MatchesTheIntegerFormulaForEveryPixelOfEveryRow) {
    SpriteSheet sprites;
    QImage sheet(58, 290, QImage::Format_RGB32);
    for (int y = 0; y < 290; ++y)
        for (int c = 0; c < 29; ++c) {
            const int k = y * 29 + c;
            sheet.setPixel(c, y, qRgb((k * 13) & 255, (k * 101 + 7) & 255, (k * 59 + 200) & 255));
            // 7 shares no factor with 256, so any 256 consecutive k take every weight once, and
            // each sprite of 841 pixels meets them all.
            const int weight = (k * 7) % 256;
            // Green holds the complement, which never equals the weight, so a blend that reads the
            // wrong map channel fails.
            sheet.setPixel(c + 29, y, qRgb(weight, 255 - weight, 0));
        }
    sprites.preparePieceSheet(sheet);
    ASSERT_TRUE(sprites.useAlphaBlend());

    const QImage background = patternedBackground(80, 70);
    const int x = 40, y = 33;
    for (int row = 0; row < kSpriteCount; ++row) {
        QImage target = background;
        sprites.drawPieceSprite(target, row, x, y);
        for (int py = 0; py < 70; ++py)
            for (int px = 0; px < 80; ++px) {
                // Target position back to sprite position: px 26 gives column 0 and px 54 gives
                // column 28.
                const int col = px - (x - 14), r = py - (y - 14);
                QRgb expected = background.pixel(px, py);
                if (col >= 0 && col < 29 && r >= 0 && r < 29) {
                    const int sy = row * 29 + r;
                    // The expected value comes from the sheet's own pixels, not from the prepared
                    // tables, so a mistake in building the tables can't cancel out.
                    expected = blendPixel(sheet.pixel(col, sy), expected, qRed(sheet.pixel(col + 29, sy)));
                }
                ASSERT_EQ(target.pixel(px, py), expected) << "row " << row << " at (" << px << ", " << py << ")";
            }
    }
}

TEST(BlendMethod, BlendsOverWhatTheTargetAlreadyShows) {
    SpriteSheet sprites;
    // A second sprite over the first one blends with the first, not with the board.
    sprites.preparePieceSheet(uniformWideSheet(qRgb(100, 0, 200), 100));
    QImage target = filled(29, 29, qRgb(0, 250, 50));
    sprites.drawPieceSprite(target, 0, kCentre, kCentre);
    // The first pass gives (60, 98, 141). The second must start from that and reach (84, 38, 176);
    // blending with the original board again would leave the first result unchanged.
    const QRgb once = target.pixel(5, 5);
    sprites.drawPieceSprite(target, 0, kCentre, kCentre);
    EXPECT_EQ(target.pixel(5, 5), blendPixel(qRgb(100, 0, 200), once, 100));
}

}  // namespace
