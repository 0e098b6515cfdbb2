// The built-in pictures as committed: sizes, the resource list, the wide sheets'
// transparency maps and the guide picture's image and mask halves.

#include "tests/assets/picture_checks.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <algorithm>
#include <utility>

namespace {

struct PictureSize {
    const char* file;
    int width, height;
};

const PictureSize kBuiltIn[] = {
    {"assets/RBBackButang.png", 529, 529}, {"assets/RBPieceButang.png", 58, 290}, {"assets/guideImage.png", 58, 87},
    {"assets/splash.png", 500, 300},       {"assets/credits.png", 169, 314},
};

TEST(BuiltInPictures, LoadWithTheirExactSizeAndNoAlphaChannel) {
    for (const PictureSize& p : kBuiltIn) {
        SCOPED_TRACE(p.file);
        const QImage image(sourcePath(p.file));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), p.width);
        EXPECT_EQ(image.height(), p.height);
        EXPECT_FALSE(image.hasAlphaChannel());
    }
}

TEST(BuiltInPictures, ResourceListNamesEveryPictureUnderTheAssetsPrefix) {
    QFile qrc(sourcePath("assets/assets.qrc"));
    ASSERT_TRUE(qrc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(qrc.readAll());
    EXPECT_TRUE(text.contains("prefix=\"/assets\""));
    QStringList listed;
    const QRegularExpression file("<file>([^<]+)</file>");
    for (auto it = file.globalMatch(text); it.hasNext();) listed << it.next().captured(1);
    for (const PictureSize& p : kBuiltIn) {
        const QString name = QString(p.file).section('/', 1);
        EXPECT_TRUE(listed.contains(name)) << name.toStdString();
    }
    for (const QString& name : listed) EXPECT_TRUE(QFile::exists(sourcePath("assets/" + name))) << name.toStdString();
}

// ---- wide sheets -------------------------------------------------------------------

class WideSheet : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        sheet = QImage(sourcePath(GetParam()));
        ASSERT_EQ(sheet.width(), 58);
        ASSERT_EQ(sheet.height(), 290);
    }
    QImage sheet;
};

TEST_P(WideSheet, MapIsGrey) {
    for (int y = 0; y < 290; ++y)
        for (int x = 29; x < 58; ++x) {
            const QRgb m = sheet.pixel(x, y);
            ASSERT_TRUE(qRed(m) == qGreen(m) && qGreen(m) == qBlue(m)) << x << "," << y;
        }
}

// Rows 4 and 5 (a carried kas's home cell) show nothing; every other row has an opaque
// body at its middle and leaves its whole outer ring of pixels (nearly) clear, so no
// piece or shadow is cut off by the sprite's edge.
TEST_P(WideSheet, PiecesSitInsideTheirSpritesAndRowsFourAndFiveAreEmpty) {
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        const int top = row * kSprite;
        if (row == 4 || row == 5) {
            if (QString(GetParam()).contains("RBPieceButang")) {
                for (int y = 0; y < kSprite; ++y)
                    for (int x = 0; x < kSprite; ++x) ASSERT_EQ(mapAt(sheet, x, top + y), 255);
            }
            continue;
        }
        int opaque = 0, edgeMin = 255;
        for (int y = 0; y < kSprite; ++y)
            for (int x = 0; x < kSprite; ++x) {
                const int a = mapAt(sheet, x, top + y);
                if (a == 0) ++opaque;
                if (x == 0 || y == 0 || x == kSprite - 1 || y == kSprite - 1) edgeMin = std::min(edgeMin, a);
            }
        EXPECT_GT(opaque, 200);
        EXPECT_GE(edgeMin, 235);
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, WideSheet,
                         ::testing::Values("assets/RBPieceButang.png", "Themes/BatuPermataBuah.bmp"));

// The buttons' holes go right through: the board shows unchanged inside the button.
TEST(ButtonSheet, FlatButtonsHaveClearHolesInsideASolidBody) {
    const QImage sheet(sourcePath("assets/RBPieceButang.png"));
    for (const auto& [row, holes] : {std::pair{0, 4}, std::pair{1, 4}, std::pair{6, 2}, std::pair{7, 4}}) {
        SCOPED_TRACE(row);
        int clear = 0;
        for (int y = 8; y <= 20; ++y)
            for (int x = 8; x <= 20; ++x)
                if (mapAt(sheet, x, row * kSprite + y) == 255) ++clear;
        EXPECT_GE(clear, holes);
        EXPECT_LE(clear, 4 * holes) << "holes, not a ring";
        EXPECT_EQ(mapAt(sheet, 14, row * kSprite + 5), 0) << "the rim above the holes is solid";
        EXPECT_EQ(mapAt(sheet, 14, row * kSprite + 14), 0) << "the middle, between the holes, is solid";
    }
}

// A one-point and a two-point piece must not be confused at a glance, nor a kas with
// a piece, nor the two kas with each other.
TEST(ButtonSheet, TheFourKindsDifferClearlyInColour) {
    const QImage sheet(sourcePath("assets/RBPieceButang.png"));
    auto averageBody = [&](int row) {
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = 0; y < kSprite; ++y)
            for (int x = 0; x < kSprite; ++x)
                if (mapAt(sheet, x, row * kSprite + y) == 0) {
                    const QRgb c = sheet.pixel(x, row * kSprite + y);
                    r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
                }
        return qRgb(r / n, g / n, b / n);
    };
    const int rows[] = {0, 1, 6, 7};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_GT(colourDistance(averageBody(rows[i]), averageBody(rows[j])), 120) << rows[i] << " " << rows[j];
    EXPECT_GT(luma(averageBody(7)) - luma(averageBody(6)), 80) << "two-point pieces are much lighter than one-point";
}

// ---- guide picture -----------------------------------------------------------------

class GuidePicture : public ::testing::Test {
protected:
    void SetUp() override {
        guide = QImage(sourcePath("assets/guideImage.png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(guide.size(), QSize(58, 87));
    }
    QRgb image(int f, int x, int y) const { return guide.pixel(x, f * kSprite + y) & 0xFFFFFF; }
    QRgb mask(int f, int x, int y) const { return guide.pixel(x + kSprite, f * kSprite + y) & 0xFFFFFF; }
    // The pointer's tip: the drawn pixel nearest the top-left corner.
    int tipDistance(int f) const {
        int best = 1000;
        for (int y = 0; y < kSprite; ++y)
            for (int x = 0; x < kSprite; ++x)
                if (mask(f, x, y) == 0 && image(f, x, y) == 0xFFFFFF) best = std::min(best, x + y);
        return best;
    }
    QImage guide;
};

// Drawn by AND with the mask and OR with the image: the image must be black wherever
// the mask keeps the board, or the board would be tinted there.
TEST_F(GuidePicture, MaskIsBlackOrWhiteAndTheImageIsBlackUnderWhiteMask) {
    for (int f = 0; f < 3; ++f)
        for (int y = 0; y < kSprite; ++y)
            for (int x = 0; x < kSprite; ++x) {
                const QRgb m = mask(f, x, y);
                ASSERT_TRUE(m == 0 || m == 0xFFFFFF) << f << ":" << x << "," << y;
                if (m == 0xFFFFFF) {
                    ASSERT_EQ(image(f, x, y), 0u) << f << ":" << x << "," << y;
                }
            }
}

TEST_F(GuidePicture, TapDiscOnlyInFrameZeroAndThePointerMovesAwayInFramesOneAndTwo) {
    auto cyanPixels = [&](int f) {
        int n = 0;
        for (int y = 0; y < kSprite; ++y)
            for (int x = 0; x < kSprite; ++x) {
                const QRgb c = image(f, x, y);
                if (mask(f, x, y) == 0 && qBlue(c) > 200 && qGreen(c) > 170 && qRed(c) < 140) ++n;
            }
        return n;
    };
    EXPECT_GT(cyanPixels(0), 60);
    EXPECT_EQ(cyanPixels(1), 0);
    EXPECT_EQ(cyanPixels(2), 0);
    // the disc is centred on the sprite's centre
    for (const auto& [x, y] : {std::pair{9, 14}, std::pair{19, 14}, std::pair{14, 9}, std::pair{14, 19}})
        EXPECT_EQ(mask(0, x, y), 0u) << x << "," << y;
    EXPECT_LT(tipDistance(1), tipDistance(2));
    for (int f = 0; f < 3; ++f) EXPECT_GE(tipDistance(f), 28) << "the tip is at or beyond the centre";
}

}  // namespace
