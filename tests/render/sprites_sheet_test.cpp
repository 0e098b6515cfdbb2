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

// The two colours framedSheet paints: a narrow sheet treats kKey as see-through, while kPiece must
// stay visible. Preparing a sheet writes globals (useAlphaBlend, maskSheet, blendTables) that
// later draws depend on, so a test sets them up itself before drawing instead of counting on what
// an earlier test left behind. Both values carry alpha 0xff because pixel() reports RGB32 pixels
// as opaque and the comparisons include alpha.
constexpr QRgb kKey = 0xff10e020u;
constexpr QRgb kPiece = 0xffc03070u;

// Every sprite: key colour in a frame 4 pixels wide, the piece colour inside it; columns from
// 29 on (read as a map by the blend method) are black, that is fully opaque.
QImage framedSheet(int width, int height) {
    QImage sheet(width, height, QImage::Format_RGB32);
    // The fill supplies the black map of sheets wider than 29, since the loop below touches
    // columns 0 to 28 only.
    sheet.fill(0xff000000u);
    for (int y = 0; y < height; ++y)
        for (int c = 0; c < std::min(width, 29); ++c) {
            // Sprites are stacked 29 rows apart, so the remainder is the row within a sprite: y =
            // 100 gives 100 - 87 = 13, which lies inside the piece.
            const int row = y % 29;
            const bool inside = c >= 4 && c <= 24 && row >= 4 && row <= 24;
            sheet.setPixel(c, y, inside ? kPiece : kKey);
        }
    return sheet;
}

// The pixels of sprite `row` drawn at the top-left of a patterned 29 x 29 background.
QImage drawnAlone(int row) {
    // A sprite reaches 14 pixels either side of its centre, so centre (14, 14) puts its corner at
    // (0, 0) and pixel (x, y) of the result is column x, row y of the sprite. The result depends
    // on the sheet prepared last. Background pixels that survive show where the sprite is
    // transparent.
    QImage target = patternedBackground(29, 29);
    drawPieceSprite(target, row, 14, 14);
    return target;
}

TEST(SheetWidth, FiftyEightOrMoreSelectsTheBlendMethod) {
    const struct {
        int width;
        bool blend;
    } cases[] = {{0, false}, {1, false}, {28, false}, {29, false}, {57, false}, {58, true}, {59, true}, {120, true}};
    for (const auto& c : cases) {
        // Starting from the opposite value proves that preparing the sheet sets the flag in both
        // directions, rather than leaving a value that happens to be right.
        useAlphaBlend = !c.blend;
        // Width 0 stands for a null image, which has to select the key-colour method like the
        // other narrow widths.
        preparePieceSheet(c.width == 0 ? QImage() : framedSheet(c.width, 290));
        EXPECT_EQ(useAlphaBlend, c.blend) << "width " << c.width;
    }
}

TEST(SheetWidth, FiftySevenIsKeyedAndIgnoresColumnsBeyond28FiftyEightReadsAMap) {
    const QImage background = patternedBackground(29, 29);

    // Columns 29..56 hold white, a fully transparent map for a wide sheet.
    QImage narrow = framedSheet(57, 290);
    // If these columns were read as a map, sprite 5 would vanish altogether. Seeing its piece in
    // the result therefore shows that they are ignored.
    for (int y = 0; y < 290; ++y)
        for (int c = 29; c < 57; ++c) narrow.setPixel(c, y, 0xffffffffu);
    preparePieceSheet(narrow);
    ASSERT_FALSE(useAlphaBlend);
    const QImage keyed = drawnAlone(5);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 29; ++x) {
            const bool inside = x >= 4 && x <= 24 && y >= 4 && y <= 24;
            ASSERT_EQ(keyed.pixel(x, y), inside ? kPiece : background.pixel(x, y)) << x << "," << y;
        }

    // 58 wide with a black map: every pixel opaque, the key colour included.
    preparePieceSheet(framedSheet(58, 290));
    ASSERT_TRUE(useAlphaBlend);
    const QImage opaque = drawnAlone(5);
    // The corner lies in the key-coloured frame. It is drawn here because a wide sheet takes
    // transparency from its map and gives the key colour no special meaning.
    EXPECT_EQ(opaque.pixel(0, 0), kKey);
    EXPECT_EQ(opaque.pixel(14, 14), kPiece);
}

TEST(NarrowSheet, ColumnsBeyondANarrowerSheetAreTransparent) {
    const QImage background = patternedBackground(29, 29);
    for (int width : {1, 10, 28}) {
        preparePieceSheet(framedSheet(width, 290));
        ASSERT_FALSE(useAlphaBlend);
        for (int row : {0, 9}) {
            const QImage drawn = drawnAlone(row);
            for (int y = 0; y < 29; ++y)
                for (int x = 0; x < 29; ++x) {
                    // Width 1 holds nothing but key colour, so no pixel is drawn. Width 10 shows
                    // piece columns 4 to 9, and width 28 shows the whole piece because it ends at
                    // column 24.
                    const bool piece = x < width && x >= 4 && x <= 24 && y >= 4 && y <= 24;
                    ASSERT_EQ(drawn.pixel(x, y), piece ? kPiece : background.pixel(x, y))
                        << "width " << width << " row " << row << " at " << x << "," << y;
                }
        }
    }
    // With no sheet at all, the ten sprites must be transparent, with no remains of the 28-wide
    // sheet prepared just before.
    preparePieceSheet(QImage());
    EXPECT_FALSE(useAlphaBlend);
    for (int row = 0; row < 10; ++row) EXPECT_EQ(drawnAlone(row), background) << "null sheet, row " << row;
}

TEST(ShortSheet, MissingRowsAreTransparentUnderBothMethods) {
    const QImage background = patternedBackground(29, 29);
    for (int width : {29, 58}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        // Sprite 3 starts at row 87, so a height of 100 cuts it after 13 rows. Sprites 4 to 9 are
        // missing entirely.
        preparePieceSheet(framedSheet(width, 100));  // sprite 3 keeps its rows 0..12
        ASSERT_EQ(useAlphaBlend, width == 58);
        for (int row = 0; row < 10; ++row) {
            const QImage drawn = drawnAlone(row);
            for (int y = 0; y < 29; ++y)
                for (int x = 0; x < 29; ++x) {
                    const bool present = row * 29 + y < 100;
                    const bool inside = x >= 4 && x <= 24 && y >= 4 && y <= 24;
                    QRgb expected = background.pixel(x, y);
                    // Where the sheet has rows, the wide one is opaque throughout and shows its
                    // key-coloured frame, while the narrow one shows only the piece. Where it has
                    // none, both must leave the background.
                    if (present && (inside || width == 58)) expected = inside ? kPiece : kKey;
                    ASSERT_EQ(drawn.pixel(x, y), expected) << "row " << row << " at " << x << "," << y;
                }
        }
    }
}

TEST(SheetSwitch, LeavesNoTraceOfTheOtherMethod) {
    const QImage background = patternedBackground(29, 29);
    const QImage wide = uniformWideSheet(qRgb(1, 2, 3), 0);
    QImage narrow = framedSheet(29, 290);
    // The second round adds the change from narrow back to wide, which a single round would not
    // exercise.
    for (int round = 0; round < 2; ++round) {
        preparePieceSheet(wide);
        // A map value of 0 is fully opaque, so not one background pixel may remain.
        EXPECT_EQ(drawnAlone(4), filled(29, 29, qRgb(1, 2, 3)));
        preparePieceSheet(narrow);
        const QImage keyed = drawnAlone(4);
        // The corner has the key colour. It would show (1, 2, 3) if anything of the wide sheet
        // were still in use.
        EXPECT_EQ(keyed.pixel(0, 0), background.pixel(0, 0));
        EXPECT_EQ(keyed.pixel(14, 14), kPiece);
    }
}

TEST(SheetFormat, AnyImageFormatPreparesLikeRgb32) {
    QImage keyed = framedSheet(29, 290);
    // A white pixel inside the piece of sprite 0 adds a third colour, which the conversions must
    // also carry into the mask sheet.
    keyed.setPixel(7, 7, qRgb(255, 255, 255));
    QImage wide = framedSheet(58, 290);
    // Column 40 is map column 11. The greys run from 0 to 252 in steps of 4 and then repeat, so y
    // = 10 gives 40 and y = 64 gives 0 again. That makes 64 greys, and with the key and piece
    // colours the sheet has 66 colours, within the 256 that Indexed8 can hold.
    for (int y = 0; y < 290; ++y)
        wide.setPixel(40, y, qRgb(y % 64 * 4, y % 64 * 4, y % 64 * 4));  // few enough colours for a palette

    preparePieceSheet(keyed);
    const QImage expectedMask = maskSheet.copy();
    preparePieceSheet(wide);
    // The tables are global and are rewritten by the next wide sheet, so the RGB32 results are
    // copied out before the loop starts.
    std::vector<std::uint32_t> expectedWeight(blendTables.weight, blendTables.weight + kTableSize);
    std::vector<std::uint32_t> expectedBlue(blendTables.bluePart, blendTables.bluePart + kTableSize);

    for (QImage::Format format :
         {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888, QImage::Format_Indexed8}) {
        SCOPED_TRACE(testing::Message() << "format " << format);
        // The sheets are opaque and have few colours, so converting them loses nothing:
        // premultiplying by full alpha changes no channel, and RGB888 drops only the alpha. A
        // difference in the results would come from how the sheet is read.
        preparePieceSheet(keyed.convertToFormat(format));
        EXPECT_FALSE(useAlphaBlend);
        EXPECT_EQ(maskSheet, expectedMask);
        preparePieceSheet(wide.convertToFormat(format));
        EXPECT_TRUE(useAlphaBlend);
        EXPECT_TRUE(std::equal(expectedWeight.begin(), expectedWeight.end(), blendTables.weight));
        EXPECT_TRUE(std::equal(expectedBlue.begin(), expectedBlue.end(), blendTables.bluePart));
    }
}

TEST(SpriteBitmaps, StartWithABoardSizedBackgroundAndATransparentMaskSheet) {
    createSpriteBitmaps(481);
    EXPECT_EQ(backgroundBitmap.size(), QSize(481, 481));
    EXPECT_EQ(backgroundBitmap.format(), QImage::Format_RGB32);
    EXPECT_EQ(maskSheet.size(), QSize(58, 290));
    // The flag is set by hand so that drawing goes through the new mask sheet, even if an earlier
    // test left the blend method selected.
    useAlphaBlend = false;
    const QImage background = patternedBackground(29, 29);
    for (int row = 0; row < 10; ++row) EXPECT_EQ(drawnAlone(row), background) << "row " << row;
}

TEST(ApplyTheme, StretchesTheBoardPictureOverTheWholeBackground) {
    createSpriteBitmaps(481);
    // A 529-pixel picture: left half red, right half blue, a uniform band across the middle.
    QImage picture(529, 529, QImage::Format_RGB888);
    // Shrinking 529 pixels to 481 moves the red and blue border from 264 to about 240 and maps
    // target row 240 to about source row 264, well inside the band. The sampled points stay clear
    // of the borders, so the checks hold whether or not the scaling smooths edges.
    for (int y = 0; y < 529; ++y)
        for (int x = 0; x < 529; ++x)
            picture.setPixel(x, y,
                             y >= 200 && y < 330 ? qRgb(201, 173, 120)
                             : x < 264           ? qRgb(255, 0, 0)
                                                 : qRgb(0, 0, 255));
    applyTheme(picture, uniformWideSheet(qRgb(9, 9, 9), 0));
    ASSERT_EQ(backgroundBitmap.size(), QSize(481, 481));
    EXPECT_EQ(backgroundBitmap.format(), QImage::Format_RGB32);
    EXPECT_EQ(backgroundBitmap.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(backgroundBitmap.pixel(100, 100), qRgb(255, 0, 0));
    EXPECT_EQ(backgroundBitmap.pixel(480, 0), qRgb(0, 0, 255));
    EXPECT_EQ(backgroundBitmap.pixel(380, 480), qRgb(0, 0, 255));
    for (int x = 0; x < 481; ++x) ASSERT_EQ(backgroundBitmap.pixel(x, 240), qRgb(201, 173, 120)) << x;
    // ... and prepares the pieces.
    EXPECT_TRUE(useAlphaBlend);
    // Map value 0 gives the sprite its full weight of 255, so the red value 9 is stored as 9 * 255
    // = 2295.
    EXPECT_EQ(blendTables.redPart[0], 9u * 255);

    // A picture of the board's own size is copied unchanged.
    const QImage exact = patternedBackground(481, 481);
    applyTheme(exact, framedSheet(29, 290));
    EXPECT_EQ(backgroundBitmap, exact);
    EXPECT_FALSE(useAlphaBlend);

    // A small picture is stretched, not tiled or placed in a corner.
    applyTheme(filled(3, 2, qRgb(40, 80, 120)), framedSheet(29, 290));
    // One plain colour stays the same under stretching, so a differing pixel would mean part of
    // the background was not covered.
    EXPECT_EQ(backgroundBitmap, filled(481, 481, qRgb(40, 80, 120)));

    // A null picture leaves the background as it was.
    applyTheme(QImage(), uniformWideSheet(qRgb(9, 9, 9), 0));
    EXPECT_EQ(backgroundBitmap, filled(481, 481, qRgb(40, 80, 120)));
    // The sheet before this one was narrow, so a true flag shows that the pieces are still
    // prepared when the board picture is null.
    EXPECT_TRUE(useAlphaBlend);
}

// Drawing on a small target near or past its edges shows exactly the part of the sprite that a
// large target would show there.
TEST(SpriteClipping, MatchesTheSameDrawOnALargerTarget) {
    QImage sheet(58, 290, QImage::Format_RGB32);
    for (int y = 0; y < 290; ++y)
        for (int c = 0; c < 29; ++c) {
            // The colours change with both column and row, so a sprite shifted by a pixel or
            // clipped from the wrong side shows up in the comparison.
            sheet.setPixel(c, y, qRgb(c * 8, y % 256, (c * y) & 255));
            sheet.setPixel(c + 29, y, qRgb((c * 40 + y) % 256, 0, 0));
        }
    QImage narrowSheet = sheet.copy(0, 0, 29, 290);
    const QImage guide = sheet.copy(0, 0, 58, 87);
    const QImage small = patternedBackground(20, 17);
    // The margin keeps the sprite wholly inside the large target at each place below. The extremes
    // are -15 + 40 - 14 = 11 on the low side and 34 + 40 + 14 = 88 on the high side, within 100 by
    // 97 pixels.
    const int margin = 40;
    QImage large = patternedBackground(20 + 2 * margin, 17 + 2 * margin);
    // The small background is copied into the middle of the large one, because blended and masked
    // pixels depend on what lies beneath them.
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 20; ++x) large.setPixel(x + margin, y + margin, small.pixel(x, y));

    // Centre -14 covers -28 to 0 and leaves one column or row, while -15 leaves none. On the far
    // side (33, 30) reaches only the last pixel (19, 16), and x = 34 starts just past it. At (5,
    // 8) the sprite covers the whole target.
    const int places[][2] = {{0, 0}, {-14, -14}, {-15, 3}, {19, 16}, {33, 30}, {34, 5}, {10, -10}, {5, 8}};
    // Method 0 blends, method 1 uses the key-colour mask, and method 2 draws a guide frame, which
    // needs no prepared sheet.
    for (int method = 0; method < 3; ++method) {
        if (method < 2) preparePieceSheet(method == 0 ? sheet : narrowSheet);
        for (const auto& p : places) {
            QImage a = small, b = large;
            if (method < 2) {
                drawPieceSprite(a, 7, p[0], p[1]);
                drawPieceSprite(b, 7, p[0] + margin, p[1] + margin);
            } else {
                drawGuideFrame(a, guide, 2, p[0], p[1]);
                drawGuideFrame(b, guide, 2, p[0] + margin, p[1] + margin);
            }
            EXPECT_EQ(a, b.copy(margin, margin, 20, 17)) << "method " << method << " at " << p[0] << "," << p[1];
        }
    }
}

TEST(SpriteClipping, FarAwayCentresAndBadRowsDrawNothing) {
    preparePieceSheet(uniformWideSheet(qRgb(1, 2, 3), 0));
    const QImage background = patternedBackground(30, 30);
    // Adding or subtracting the half size of 14 at these limits does not fit in an int, so the
    // position must be worked out without overflow, which is undefined for signed values.
    const int far[][2] = {{INT_MAX, 10}, {INT_MIN, 10}, {10, INT_MAX}, {10, INT_MIN}, {INT_MAX, INT_MIN}};
    for (int method = 0; method < 2; ++method) {
        if (method == 1) preparePieceSheet(framedSheet(29, 290));
        for (const auto& p : far) {
            QImage target = background;
            drawPieceSprite(target, 0, p[0], p[1]);
            drawGuideFrame(target, framedSheet(58, 87), 0, p[0], p[1]);
            EXPECT_EQ(target, background) << p[0] << "," << p[1];
        }
        // Valid rows are 0 to 9. Rows -1 and 10 are the nearest bad ones, and at the int limits
        // even row * 29 would overflow.
        for (int row : {-1, 10, INT_MIN, INT_MAX}) {
            QImage target = background;
            drawPieceSprite(target, row, 15, 15);
            EXPECT_EQ(target, background) << "row " << row;
        }
    }
    QImage empty;
    drawPieceSprite(empty, 0, 0, 0);
    drawGuideFrame(empty, framedSheet(58, 87), 0, 0, 0);
    // A null target has no pixels to draw on, and it must stay null rather than be replaced by a
    // new image.
    EXPECT_TRUE(empty.isNull());
}

TEST(SpriteTarget, OfAnotherFormatIsTurnedIntoRgb32) {
    preparePieceSheet(uniformWideSheet(qRgb(200, 100, 50), 0));
    QImage target = filled(29, 29, qRgb(0, 0, 0), QImage::Format_ARGB32_Premultiplied);
    drawPieceSprite(target, 0, 14, 14);
    // The draw changes the caller's image itself, so code that needs its former format afterwards
    // has to convert it back.
    EXPECT_EQ(target.format(), QImage::Format_RGB32);
    EXPECT_EQ(target.pixel(3, 3), qRgb(200, 100, 50));
}

}  // namespace
