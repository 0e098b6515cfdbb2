// The board's pictures at a device pixel ratio: the @2x name beside a picture; at 1x exactly
// what sprites.h draws, for both kinds of sheet and for sheets that lack rows; at 2x exactly the
// 2x sheet's sprites, where the generator puts them; between, a board whose lines keep one
// width from one end to the other.
#include "render/devicesprites.h"
#include "render/sprites.h"
#include "tests/render/sheets.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

using namespace render;
using namespace render_test;

namespace {

TEST(TwoXPath, PutsTheMarkBeforeTheEndingOfTheFileNameOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"Themes/KayuCengalBuah.bmp", "Themes/KayuCengalBuah@2x.bmp"},
        {":/assets/splash.png", ":/assets/splash@2x.png"},
        {"/a.folder/board", "/a.folder/board@2x"},
        {"pieces.tar.bmp", "pieces.tar@2x.bmp"},
        {"/themes/.hidden", "/themes/.hidden@2x"},
    };
    for (const auto& [path, twoX] : cases) EXPECT_EQ(twoXPath(path).toStdString(), twoX) << path;
}

// A sheet whose every pixel differs, in colour and (for a wide sheet) in weight, including
// fully opaque and fully clear ones; a narrow one with a key colour on about a third.
QImage randomSheet(int width, int height, bool wide, unsigned seed) {
    std::mt19937 rng(seed);
    QImage sheet(width, height, QImage::Format_RGB32);
    const int side = wide ? width / 2 : width;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb colour = qRgb(int(rng() % 256), int(rng() % 256), int(rng() % 256));
            sheet.setPixel(x, y, x == 0 && y % side == 0 ? qRgb(255, 0, 255) : colour);
            if (!wide && rng() % 3 == 0) sheet.setPixel(x, y, sheet.pixel(0, y - y % side));
            if (wide) {
                const int weight = std::array{0, 255, int(rng() % 256)}[rng() % 3];
                sheet.setPixel(x + side, y, qRgb(weight, weight, weight));
            }
        }
    }
    return sheet;
}

struct Sheet {
    const char* name;
    int width, height;
    bool wide;
};

void PrintTo(const Sheet& sheet, std::ostream* out) { *out << sheet.name; }

class AtOneX : public ::testing::TestWithParam<Sheet> {};

TEST_P(AtOneX, EverySpriteIsWhatSpritesHDraws) {
    SpriteSheet sprites;
    const Sheet s = GetParam();
    const QImage sheet = randomSheet(s.width, s.height, s.wide, 7);
    const QImage board = patternedBackground(100, 100);
    sprites.createBitmaps(100);
    sprites.applyTheme(board, sheet);
    DeviceSprites device;
    device.setBoard({board, QImage()});
    device.setPieces({sheet, QImage()});
    device.prepare(1, 100);
    ASSERT_EQ(device.background(), sprites.backgroundBitmap());
    for (int row = 0; row < kSpriteCount; ++row) {
        QImage want = sprites.backgroundBitmap().copy(), got = device.background().copy();
        sprites.drawPieceSprite(want, row, 40 + row, 50 - row);
        device.drawPiece(got, row, 40 + row, 50 - row);
        EXPECT_EQ(got, want) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, AtOneX,
                         ::testing::Values(Sheet{"Wide", 58, 290, true}, Sheet{"Narrow", 29, 290, false},
                                           Sheet{"WideLackingRows", 58, 200, true},
                                           Sheet{"NarrowLackingRows", 29, 150, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AtTwoX, EachSpriteIsThe2xSheetsOwnBlendWhereTheGeneratorPutsIt) {
    const QImage oneX = randomSheet(58, 290, true, 3);
    const QImage twoX = randomSheet(116, 580, true, 4);
    const QImage board = patternedBackground(1058, 1058);
    DeviceSprites device;
    device.setBoard({QImage(), board});
    device.setPieces({oneX, twoX});
    device.prepare(2, 529);
    ASSERT_EQ(device.background(), board);
    for (int row = 0; row < kSpriteCount; ++row) {
        const QPoint centre(44 * (row + 1), 44 * (10 - row));
        const QRect area = device.spriteArea(centre.x(), centre.y());
        ASSERT_EQ(area, QRect(2 * centre.x() - 28, 2 * centre.y() - 28, 58, 58));
        QImage got = board.copy();
        device.drawPiece(got, row, centre.x(), centre.y());
        for (int y = 0; y < 58; ++y) {
            for (int x = 0; x < 58; ++x) {
                const QRgb want = blendPixel(twoX.pixel(x, 58 * row + y), board.pixel(area.left() + x, area.top() + y),
                                             qRed(twoX.pixel(x + 58, 58 * row + y)));
                ASSERT_EQ(got.pixel(area.left() + x, area.top() + y), want) << "row " << row << " at " << x << "," << y;
            }
        }
    }
}

// The issue of a board enlarged pixel by pixel at a fraction: lines one pixel wide here and
// two there. Scaled by exactly the ratio, every line of the 2x board comes out alike.
TEST(BetweenOneAndTwo, EveryLineOfTheBoardKeepsOneWidth) {
    QImage board = filled(1058, 1058, qRgb(255, 255, 255));
    for (int k = 1; k <= 11; ++k)
        for (int y = 0; y < 1058; ++y)
            for (int x : {88 * k, 88 * k + 1}) board.setPixel(x, y, qRgb(0, 0, 0));
    for (const qreal ratio : {1.25, 1.5}) {
        DeviceSprites device;
        device.setBoard({filled(529, 529, qRgb(255, 0, 0)), board});
        device.prepare(ratio, 529);
        const QImage& shown = device.background();
        EXPECT_EQ(shown.width(), int(std::ceil(529 * ratio)));
        EXPECT_EQ(shown.devicePixelRatio(), ratio);
        EXPECT_EQ(qGreen(shown.pixel(5, 5)), 255) << "the 2x picture, not the 1x one";
        const auto profile = [&](int k) {
            std::vector<int> values;
            const int at = int(std::floor(ratio * 44 * k));
            for (int x = at - 2; x <= at + 3; ++x) values.push_back(qGreen(shown.pixel(x, 300)));
            return values;
        };
        // Alike to within the rounding of the smooth scaling.
        for (int k = 2; k <= 11; ++k) {
            const std::vector<int> first = profile(1), here = profile(k);
            for (std::size_t i = 0; i < first.size(); ++i)
                EXPECT_NEAR(here[i], first[i], 2) << "line " << k << " at " << ratio << ", pixel " << i;
        }
    }
}

}  // namespace
