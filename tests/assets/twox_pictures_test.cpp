// The 2x drawings beside the pictures: one for every shipped picture, twice its size each
// way, 24-bit, in the resource list with the built-in ones; the same picture drawn again
// (each 2 x 2 block close to its 1x pixel) and not merely enlarged; and on the boards, the
// rows and columns two pixels wide over exactly the 1x line's pixels.

#include "tests/assets/picture_checks.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>

namespace {

const char* const kPictures[] = {
    "assets/RBBackButang.png",   "assets/RBPieceButang.png",    "assets/guideImage.png",
    "assets/splash.png",         "assets/credits.png",          "Themes/KayuCengalPapan.bmp",
    "Themes/KayuCengalBuah.bmp", "Themes/BatuPermataPapan.bmp", "Themes/BatuPermataBuah.bmp",
};

QString twoX(const QString& path) {
    const int dot = path.lastIndexOf('.');
    return path.left(dot) + "@2x" + path.mid(dot);
}

class TwoX : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        one = QImage(sourcePath(GetParam()));
        two = QImage(sourcePath(twoX(GetParam())));
        ASSERT_FALSE(one.isNull());
        ASSERT_FALSE(two.isNull()) << "no 2x drawing beside " << GetParam();
        one = one.convertToFormat(QImage::Format_RGB32);
    }
    QImage one, two;
};

TEST_P(TwoX, IsTwiceTheSizeWithNoAlphaChannel) {
    EXPECT_EQ(two.size(), one.size() * 2);
    EXPECT_FALSE(two.hasAlphaChannel());
    EXPECT_EQ(two.depth(), QImage(sourcePath(GetParam())).depth());
}

// Each 2 x 2 block, averaged, comes close to its 1x pixel on the whole; and the 2x picture
// differs from the 1x one enlarged, as a drawing at that size does.
TEST_P(TwoX, IsTheSamePictureDrawnAgainNotEnlarged) {
    const QImage t = two.convertToFormat(QImage::Format_RGB32);
    const QImage enlarged = one.scaled(t.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    double blockDifference = 0, enlargementDifference = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            int sum = 0;
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    sum += luma(t.pixel(2 * x + i, 2 * y + j));
                    enlargementDifference += std::abs(luma(t.pixel(2 * x + i, 2 * y + j)) - luma(one.pixel(x, y)));
                }
            blockDifference += std::abs(sum / 4.0 - luma(one.pixel(x, y)));
        }
    }
    const double pixels = double(one.width()) * one.height();
    EXPECT_LT(blockDifference / pixels, 12) << "grey levels apart from the 1x picture, on average";
    EXPECT_GT(enlargementDifference / (4 * pixels), 1.0) << "no more than the 1x picture enlarged";
}

INSTANTIATE_TEST_SUITE_P(Shipped, TwoX, ::testing::ValuesIn(kPictures), [](const auto& info) {
    QString name = QString(info.param).section('/', 1).section('.', 0, 0);
    return name.toStdString();
});

TEST(TwoXResources, TheResourceListNamesEveryBuiltIn2xDrawing) {
    QFile qrc(sourcePath("assets/assets.qrc"));
    ASSERT_TRUE(qrc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(qrc.readAll());
    for (const char* name : kPictures) {
        if (!QString(name).startsWith("assets/")) continue;
        EXPECT_TRUE(text.contains("<file>" + twoX(QString(name).section('/', 1)) + "</file>")) << name;
    }
}

// The rows and columns of lines, two pixels wide: 88k and 88k + 1 dark against the ground
// four pixels away, their neighbours outside not.
class TwoXBoard : public ::testing::TestWithParam<const char*> {};

TEST_P(TwoXBoard, RowsAndColumnsAreTwoPixelsOverTheOneXLine) {
    const QImage board = QImage(sourcePath(twoX(GetParam()))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(board.size(), QSize(1058, 1058));
    for (int k = 1; k <= 11; ++k) {
        if (k == 6) continue;  // broken around the centre
        for (int along = 88 + 20; along < 968 - 20; along += 7) {
            if (std::abs(along % 88 - 44) > 30) continue;  // between points, away from crossings
            for (bool vertical : {false, true}) {
                const auto at = [&](int across) {
                    return luma(vertical ? board.pixel(88 * k + across, along) : board.pixel(along, 88 * k + across));
                };
                const int ground = std::min(at(-4), at(5));
                ASSERT_GE(ground - std::max(at(0), at(1)), 35)
                    << (vertical ? "column " : "row ") << k << " at " << along;
                ASSERT_LT(ground - at(-1), 25) << (vertical ? "column " : "row ") << k << " wider, at " << along;
                ASSERT_LT(ground - at(2), 25) << (vertical ? "column " : "row ") << k << " wider, at " << along;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, TwoXBoard,
                         ::testing::Values("assets/RBBackButang.png", "Themes/KayuCengalPapan.bmp",
                                           "Themes/BatuPermataPapan.bmp"));

}  // namespace
