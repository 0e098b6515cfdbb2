// Preparing piece sheets of every shape and format, stretching the board picture, and
// drawing at the edges of the target.
#include "render/sprites.h"
#include "tests/render/sheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

using namespace render;
using namespace render_test;

namespace {

// The two colours have to differ, because under the key method a pixel of the key colour counts as
// a hole wherever it lies, even inside the piece.
constexpr QRgb kKey = 0xff10e020u;
constexpr QRgb kPiece = 0xffc03070u;

// Every sprite: key colour in a frame 4 pixels wide, the piece colour inside it; columns from
// 29 on (read as a map by the blend method) are black, that is fully opaque.
QImage framedSheet(int width, int height) {
    // A QImage made from a size alone has undefined pixels, so the fill is needed for the columns
    // from 29 on, which the loop never touches.
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(0xff000000u);
    for (int y = 0; y < height; ++y)
        for (int c = 0; c < std::min(width, 29); ++c) {
            // The pattern repeats every 29 rows whatever the height, so a sheet may end in the
            // middle of a sprite: y = 99 is row 12 of sprite 3, since 3 * 29 = 87. The piece
            // covers 21 x 21 pixels, 4..24 both ways, centred on 14.
            const int row = y % 29;
            const bool inside = c >= 4 && c <= 24 && row >= 4 && row <= 24;
            sheet.setPixel(c, y, inside ? kPiece : kKey);
        }
    return sheet;
}

// The pixels of sprite `row` drawn at the top-left of a patterned 29 x 29 background.
QImage drawnAlone(const SpriteSheet& sprites, int row) {
    // A sprite's top-left corner lies 14 pixels left of and above the centre it is given, so a
    // centre of (14, 14) covers this target exactly and target (x, y) is column x, row y of the
    // sprite.
    QImage target = patternedBackground(29, 29);
    sprites.drawPieceSprite(target, row, 14, 14);
    return target;
}

// Walks the widths on both sides of the limit, 57 and 58, as well as the extremes. Each case goes
// through the opposite method first, and width 0 stands for a null image.
TEST(SheetWidth, FiftyEightOrMoreSelectsTheBlendMethod) {
    SpriteSheet sprites;
    const struct {
        int width;
        bool blend;
    } cases[] = {{0, false}, {1, false}, {28, false}, {29, false}, {57, false}, {58, true}, {59, true}, {120, true}};
    for (const auto& c : cases) {
        // The other method first, so that the width has to set the method, not just leave it.
        sprites.preparePieceSheet(framedSheet(c.blend ? 29 : 58, 290));
        // Stops here if the opposite method was not reached, since the check after the next sheet
        // would then prove nothing about switching.
        ASSERT_EQ(sprites.useAlphaBlend(), !c.blend);
        sprites.preparePieceSheet(c.width == 0 ? QImage() : framedSheet(c.width, 290));
        EXPECT_EQ(sprites.useAlphaBlend(), c.blend) << "width " << c.width;
    }
}

// Tells the two methods apart by what they do with the same columns: at 57 the extra columns must
// have no effect, at 58 they decide the opacity of each pixel.
TEST(SheetWidth, FiftySevenIsKeyedAndIgnoresColumnsBeyond28FiftyEightReadsAMap) {
    SpriteSheet sprites;
    const QImage background = patternedBackground(29, 29);

    // Columns 29..56 hold white, a fully transparent map for a wide sheet.
    QImage narrow = framedSheet(57, 290);
    // Replaces the black that framedSheet leaves there. Were these columns read as a map, the
    // piece would vanish, so finding it drawn shows that they were ignored.
    for (int y = 0; y < 290; ++y)
        for (int c = 29; c < 57; ++c) narrow.setPixel(c, y, 0xffffffffu);
    sprites.preparePieceSheet(narrow);
    ASSERT_FALSE(sprites.useAlphaBlend());
    const QImage keyed = drawnAlone(sprites, 5);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 29; ++x) {
            const bool inside = x >= 4 && x <= 24 && y >= 4 && y <= 24;
            ASSERT_EQ(keyed.pixel(x, y), inside ? kPiece : background.pixel(x, y)) << x << "," << y;
        }

    // 58 wide with a black map: every pixel opaque, the key colour included.
    sprites.preparePieceSheet(framedSheet(58, 290));
    ASSERT_TRUE(sprites.useAlphaBlend());
    const QImage opaque = drawnAlone(sprites, 5);
    // The corner has the key colour and is still drawn: the blend method goes by the map alone and
    // gives the key colour no special meaning.
    EXPECT_EQ(opaque.pixel(0, 0), kKey);
    EXPECT_EQ(opaque.pixel(14, 14), kPiece);
}

TEST(NarrowSheet, ColumnsBeyondANarrowerSheetAreTransparent) {
    SpriteSheet sprites;
    const QImage background = patternedBackground(29, 29);
    // The piece starts at column 4, so width 1 leaves nothing to draw, width 10 leaves piece
    // columns 4..9, and width 28 keeps the whole piece and lacks only a key-coloured column.
    for (int width : {1, 10, 28}) {
        sprites.preparePieceSheet(framedSheet(width, 290));
        ASSERT_FALSE(sprites.useAlphaBlend());
        // The first and the last sprite, so that both ends of the sheet are covered.
        for (int row : {0, 9}) {
            const QImage drawn = drawnAlone(sprites, row);
            for (int y = 0; y < 29; ++y)
                for (int x = 0; x < 29; ++x) {
                    const bool piece = x < width && x >= 4 && x <= 24 && y >= 4 && y <= 24;
                    ASSERT_EQ(drawn.pixel(x, y), piece ? kPiece : background.pixel(x, y))
                        << "width " << width << " row " << row << " at " << x << "," << y;
                }
        }
    }
    // Comes straight after a sheet that held whole pieces, so a null sheet has to clear them and
    // not merely leave the mask sheet alone.
    sprites.preparePieceSheet(QImage());
    EXPECT_FALSE(sprites.useAlphaBlend());
    for (int row = 0; row < 10; ++row) EXPECT_EQ(drawnAlone(sprites, row), background) << "null sheet, row " << row;
}

TEST(ShortSheet, MissingRowsAreTransparentUnderBothMethods) {
    SpriteSheet sprites;
    const QImage background = patternedBackground(29, 29);
    for (int width : {29, 58}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        sprites.preparePieceSheet(framedSheet(width, 100));  // sprite 3 keeps its rows 0..12
        ASSERT_EQ(sprites.useAlphaBlend(), width == 58);
        for (int row = 0; row < 10; ++row) {
            const QImage drawn = drawnAlone(sprites, row);
            for (int y = 0; y < 29; ++y)
                for (int x = 0; x < 29; ++x) {
                    // For sprite 3, row 12 is sheet row 99 and present, while row 13 is sheet row
                    // 100 and missing. Sprites 4 to 9 are missing altogether.
                    const bool present = row * 29 + y < 100;
                    const bool inside = x >= 4 && x <= 24 && y >= 4 && y <= 24;
                    QRgb expected = background.pixel(x, y);
                    // Where the sheet has rows, the wide one also draws its key-coloured frame,
                    // because its map is black there; the narrow one lets the board through.
                    if (present && (inside || width == 58)) expected = inside ? kPiece : kKey;
                    ASSERT_EQ(drawn.pixel(x, y), expected) << "row " << row << " at " << x << "," << y;
                }
        }
    }
}

TEST(SheetSwitch, LeavesNoTraceOfTheOtherMethod) {
    SpriteSheet sprites;
    const QImage background = patternedBackground(29, 29);
    const QImage wide = uniformWideSheet(qRgb(1, 2, 3), 0);
    QImage narrow = framedSheet(29, 290);
    // The second round is what covers the change from narrow back to wide; the first only goes
    // from wide to narrow.
    for (int round = 0; round < 2; ++round) {
        sprites.preparePieceSheet(wide);
        EXPECT_EQ(drawnAlone(sprites, 4), filled(29, 29, qRgb(1, 2, 3)));
        sprites.preparePieceSheet(narrow);
        const QImage keyed = drawnAlone(sprites, 4);
        // The wide sheet painted this corner opaque, so seeing the board here shows that the key
        // method has taken over completely.
        EXPECT_EQ(keyed.pixel(0, 0), background.pixel(0, 0));
        EXPECT_EQ(keyed.pixel(14, 14), kPiece);
    }
}

TEST(SheetFormat, AnyImageFormatPreparesLikeRgb32) {
    SpriteSheet sprites;
    QImage keyed = framedSheet(29, 290);
    // Gives the narrow sheet a third colour, inside the piece of sprite 0, so the image half of
    // the mask sheet has more than one colour to keep through each conversion.
    keyed.setPixel(7, 7, qRgb(255, 255, 255));
    QImage wide = framedSheet(58, 290);
    // The greys run from 0 to 252 in steps of 4, which makes 64; with the key and piece colours
    // the sheet has 66, black being one of the greys. That fits the 256 entries of
    // Format_Indexed8. Column 40 is column 11 of the map.
    for (int y = 0; y < 290; ++y)
        wide.setPixel(40, y, qRgb(y % 64 * 4, y % 64 * 4, y % 64 * 4));  // few enough colours for a palette

    sprites.preparePieceSheet(keyed);
    // The RGB32 results serve as the reference for the other formats. They are copied out because
    // the same SpriteSheet is prepared again in the loop below, which rewrites its mask sheet and
    // tables.
    const QImage expectedMask = sprites.maskSheet().copy();
    sprites.preparePieceSheet(wide);
    std::vector<std::uint32_t> expectedWeight(sprites.blendTables().weight, sprites.blendTables().weight + kTableSize);
    std::vector<std::uint32_t> expectedBlue(sprites.blendTables().bluePart,
                                            sprites.blendTables().bluePart + kTableSize);

    for (QImage::Format format :
         {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888, QImage::Format_Indexed8}) {
        SCOPED_TRACE(testing::Message() << "format " << format);
        sprites.preparePieceSheet(keyed.convertToFormat(format));
        EXPECT_FALSE(sprites.useAlphaBlend());
        EXPECT_EQ(sprites.maskSheet(), expectedMask);
        sprites.preparePieceSheet(wide.convertToFormat(format));
        EXPECT_TRUE(sprites.useAlphaBlend());
        EXPECT_TRUE(std::equal(expectedWeight.begin(), expectedWeight.end(), sprites.blendTables().weight));
        EXPECT_TRUE(std::equal(expectedBlue.begin(), expectedBlue.end(), sprites.blendTables().bluePart));
    }
}

TEST(SpriteBitmaps, StartWithABoardSizedBackgroundAndATransparentMaskSheet) {
    const QImage background = patternedBackground(29, 29);
    // A new sheet draws nothing until a theme gives it pieces; so does one made ready again
    // after a narrow sheet had put pieces in its mask sheet.
    SpriteSheet fresh;
    EXPECT_FALSE(fresh.useAlphaBlend());
    // Two blocks of 29 columns, mask on the left and image on the right, by ten sprites of 29
    // rows.
    EXPECT_EQ(fresh.maskSheet().size(), QSize(58, 290));
    for (int row = 0; row < 10; ++row) EXPECT_EQ(drawnAlone(fresh, row), background) << "new sheet, row " << row;

    SpriteSheet sprites;
    sprites.preparePieceSheet(framedSheet(29, 290));
    // Makes sure that there are pieces to clear; without this the comparisons after createBitmaps
    // could pass on a sheet that never drew anything.
    ASSERT_NE(drawnAlone(sprites, 0), background);
    sprites.createBitmaps(481);
    EXPECT_EQ(sprites.backgroundBitmap().size(), QSize(481, 481));
    EXPECT_EQ(sprites.backgroundBitmap().format(), QImage::Format_RGB32);
    EXPECT_EQ(sprites.maskSheet().size(), QSize(58, 290));
    ASSERT_FALSE(sprites.useAlphaBlend());
    for (int row = 0; row < 10; ++row) EXPECT_EQ(drawnAlone(sprites, row), background) << "row " << row;
}

// Each owner's sheet is its own: preparing, stretching or drawing with one changes nothing
// another one draws.
TEST(SpriteSheets, OneOwnersThemeLeavesAnotherOwnersSheetAsItWas) {
    SpriteSheet keyed, blended;
    // The sizes differ so that a background shared between the two owners would show up by its
    // size as well as by its colour.
    keyed.createBitmaps(60);
    blended.createBitmaps(40);
    keyed.applyTheme(filled(10, 10, qRgb(10, 20, 30)), framedSheet(29, 290));
    const QImage keyedMask = keyed.maskSheet().copy();
    const QImage keyedSprite = drawnAlone(keyed, 3);

    blended.applyTheme(filled(10, 10, qRgb(90, 80, 70)), uniformWideSheet(qRgb(1, 2, 3), 0));
    EXPECT_FALSE(keyed.useAlphaBlend());
    EXPECT_TRUE(blended.useAlphaBlend());
    EXPECT_EQ(keyed.maskSheet(), keyedMask);
    EXPECT_EQ(drawnAlone(keyed, 3), keyedSprite);
    EXPECT_EQ(keyed.backgroundBitmap(), filled(60, 60, qRgb(10, 20, 30)));
    EXPECT_EQ(blended.backgroundBitmap(), filled(40, 40, qRgb(90, 80, 70)));
    EXPECT_EQ(drawnAlone(blended, 3), filled(29, 29, qRgb(1, 2, 3)));

    // ... and back: a narrow sheet for the other owner leaves the blend tables alone.
    SpriteSheet other;
    other.preparePieceSheet(framedSheet(29, 290));
    EXPECT_EQ(drawnAlone(blended, 3), filled(29, 29, qRgb(1, 2, 3)));
    // With a map value of 0 the entry is the red part times the full weight: 1 * 255 = 255.
    EXPECT_EQ(blended.blendTables().redPart[0], 255u);
}

TEST(ApplyTheme, StretchesTheBoardPictureOverTheWholeBackground) {
    SpriteSheet sprites;
    sprites.createBitmaps(481);
    // A 529-pixel picture: left half red, right half blue, a uniform band across the middle.
    QImage picture(529, 529, QImage::Format_RGB888);
    // The picture shrinks by 481/529, so the band, rows 200..329, lands on about rows 182..299 and
    // the seam at column 264 on about column 240. The points checked below keep well away from
    // both, so blending of neighbouring pixels at the seams cannot affect them.
    for (int y = 0; y < 529; ++y)
        for (int x = 0; x < 529; ++x)
            picture.setPixel(x, y,
                             y >= 200 && y < 330 ? qRgb(201, 173, 120)
                             : x < 264           ? qRgb(255, 0, 0)
                                                 : qRgb(0, 0, 255));
    sprites.applyTheme(picture, uniformWideSheet(qRgb(9, 9, 9), 0));
    ASSERT_EQ(sprites.backgroundBitmap().size(), QSize(481, 481));
    EXPECT_EQ(sprites.backgroundBitmap().format(), QImage::Format_RGB32);
    EXPECT_EQ(sprites.backgroundBitmap().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(sprites.backgroundBitmap().pixel(100, 100), qRgb(255, 0, 0));
    EXPECT_EQ(sprites.backgroundBitmap().pixel(480, 0), qRgb(0, 0, 255));
    EXPECT_EQ(sprites.backgroundBitmap().pixel(380, 480), qRgb(0, 0, 255));
    // Row 240 comes from about row 264 of the picture, the middle of the band. The band has one
    // colour across the full width, so every column must match exactly.
    for (int x = 0; x < 481; ++x) ASSERT_EQ(sprites.backgroundBitmap().pixel(x, 240), qRgb(201, 173, 120)) << x;
    // ... and prepares the pieces.
    EXPECT_TRUE(sprites.useAlphaBlend());
    // The pieces' red is 9 and their map 0, so the entry is 9 * 255 = 2295.
    EXPECT_EQ(sprites.blendTables().redPart[0], 9u * 255);

    // A picture of the board's own size is copied unchanged.
    const QImage exact = patternedBackground(481, 481);
    sprites.applyTheme(exact, framedSheet(29, 290));
    EXPECT_EQ(sprites.backgroundBitmap(), exact);
    EXPECT_FALSE(sprites.useAlphaBlend());

    // A small picture is stretched, not tiled or placed in a corner.
    sprites.applyTheme(filled(3, 2, qRgb(40, 80, 120)), framedSheet(29, 290));
    EXPECT_EQ(sprites.backgroundBitmap(), filled(481, 481, qRgb(40, 80, 120)));

    // A null picture leaves the background as it was.
    sprites.applyTheme(QImage(), uniformWideSheet(qRgb(9, 9, 9), 0));
    EXPECT_EQ(sprites.backgroundBitmap(), filled(481, 481, qRgb(40, 80, 120)));
    // The sheet before this one was narrow, so the blend method shows that the pieces are prepared
    // even when there is no board picture.
    EXPECT_TRUE(sprites.useAlphaBlend());
}

// Drawing on a small target near or past its edges shows exactly the part of the sprite that a
// large target would show there.
TEST(SpriteClipping, MatchesTheSameDrawOnALargerTarget) {
    SpriteSheet sprites;
    QImage sheet(58, 290, QImage::Format_RGB32);
    for (int y = 0; y < 290; ++y)
        for (int c = 0; c < 29; ++c) {
            // The colour changes with both column and row, and so does the map below, so a sprite
            // clipped with the wrong offset would not match.
            sheet.setPixel(c, y, qRgb(c * 8, y % 256, (c * y) & 255));
            sheet.setPixel(c + 29, y, qRgb((c * 40 + y) % 256, 0, 0));
        }
    QImage narrowSheet = sheet.copy(0, 0, 29, 290);
    // The first 87 rows serve as three guide frames, with columns 29..57 as their masks.
    const QImage guide = sheet.copy(0, 0, 58, 87);
    const QImage small = patternedBackground(20, 17);
    // More than a sprite's width, so every place below puts the whole sprite inside the large
    // target. The extremes are columns 11 to 88 of 100 and rows 12 to 84 of 97, so nothing is
    // clipped there.
    const int margin = 40;
    QImage large = patternedBackground(20 + 2 * margin, 17 + 2 * margin);
    // The small background is laid into the middle of the large one, because blended and masked
    // pixels depend on what lies beneath them.
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 20; ++x) large.setPixel(x + margin, y + margin, small.pixel(x, y));

    // With the corner at centre - 14, (-14, -14) leaves only pixel (0, 0) covered and (33, 30)
    // only the last one, (19, 16). (-15, 3) and (34, 5) miss the target by a single column, and
    // (5, 8) covers all of it.
    const int places[][2] = {{0, 0}, {-14, -14}, {-15, 3}, {19, 16}, {33, 30}, {34, 5}, {10, -10}, {5, 8}};
    // Method 0 is the blend, 1 the key colour and 2 the guide frame, which needs no SpriteSheet.
    for (int method = 0; method < 3; ++method) {
        if (method < 2) sprites.preparePieceSheet(method == 0 ? sheet : narrowSheet);
        for (const auto& p : places) {
            QImage a = small, b = large;
            if (method < 2) {
                sprites.drawPieceSprite(a, 7, p[0], p[1]);
                sprites.drawPieceSprite(b, 7, p[0] + margin, p[1] + margin);
            } else {
                drawGuideFrame(a, guide, 2, p[0], p[1]);
                drawGuideFrame(b, guide, 2, p[0] + margin, p[1] + margin);
            }
            EXPECT_EQ(a, b.copy(margin, margin, 20, 17)) << "method " << method << " at " << p[0] << "," << p[1];
        }
    }
}

TEST(SpriteClipping, FarAwayCentresAndBadRowsDrawNothing) {
    SpriteSheet sprites;
    sprites.preparePieceSheet(uniformWideSheet(qRgb(1, 2, 3), 0));
    const QImage background = patternedBackground(30, 30);
    // Finding the sprite's edges from these centres with plain int arithmetic would overflow:
    // INT_MIN - 14 does not fit, nor does INT_MAX + 14.
    const int far[][2] = {{INT_MAX, 10}, {INT_MIN, 10}, {10, INT_MAX}, {10, INT_MIN}, {INT_MAX, INT_MIN}};
    for (int method = 0; method < 2; ++method) {
        if (method == 1) sprites.preparePieceSheet(framedSheet(29, 290));
        for (const auto& p : far) {
            QImage target = background;
            sprites.drawPieceSprite(target, 0, p[0], p[1]);
            // The right half of this guide is black, which as a mask shows every pixel of the
            // frame, so even one pixel drawn would be noticed.
            drawGuideFrame(target, framedSheet(58, 87), 0, p[0], p[1]);
            EXPECT_EQ(target, background) << p[0] << "," << p[1];
        }
        // -1 and 10 lie just outside the ten sprites. The centre (15, 15) puts the sprite wholly
        // inside the target, so only the row number can keep it from being drawn.
        for (int row : {-1, 10, INT_MIN, INT_MAX}) {
            QImage target = background;
            sprites.drawPieceSprite(target, row, 15, 15);
            EXPECT_EQ(target, background) << "row " << row;
        }
    }
    // A null target has to stay null: drawing neither allocates it nor converts it.
    QImage empty;
    sprites.drawPieceSprite(empty, 0, 0, 0);
    drawGuideFrame(empty, framedSheet(58, 87), 0, 0, 0);
    EXPECT_TRUE(empty.isNull());
}

TEST(SpriteTarget, OfAnotherFormatIsTurnedIntoRgb32) {
    SpriteSheet sprites;
    sprites.preparePieceSheet(uniformWideSheet(qRgb(200, 100, 50), 0));
    // Drawing may change the format of the caller's image, so code that draws into another format
    // must not count on the old one afterwards. The sheet is fully opaque, so the pixel checked is
    // exactly the sprite's colour.
    QImage target = filled(29, 29, qRgb(0, 0, 0), QImage::Format_ARGB32_Premultiplied);
    sprites.drawPieceSprite(target, 0, 14, 14);
    EXPECT_EQ(target.format(), QImage::Format_RGB32);
    EXPECT_EQ(target.pixel(3, 3), qRgb(200, 100, 50));
}

}  // namespace
