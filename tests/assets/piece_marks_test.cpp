// What every shipped piece sheet must say by itself: a lit piece (one that the move under the
// pointer would capture) stands in a ring of bright light that no plain piece has, on every
// shipped board, all round the piece; and a two-point piece wears a ring round its middle that
// a one-point piece lacks, which tells the two apart by their lightness alone, without colour.

#include "tests/assets/picture_checks.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A piece sheet as the game draws it, wide (colour and transparency map) or narrow (key colour).
class Sheet {
public:
    explicit Sheet(const QString& path) : image_(QImage(sourcePath(path)).convertToFormat(QImage::Format_RGB32)) {}

    bool loaded() const { return image_.height() == 290 && (image_.width() == 29 || image_.width() == 58); }
    bool wide() const { return image_.width() >= 58; }

    // How much of the sprite's own colour covers pixel (x, y) of sprite `row`, 0..255.
    int cover(int row, int x, int y) const {
        const int sy = row * kSprite + y;
        if (wide()) return 255 - mapAt(image_, x, sy);
        return image_.pixel(x, sy) == image_.pixel(0, row * kSprite) ? 0 : 255;
    }
    QRgb colour(int row, int x, int y) const { return image_.pixel(x, row * kSprite + y); }

    // Sprite `row` drawn centred on (cx, cy) of `board`, as the game draws it.
    QImage drawnOn(const QImage& board, int row, int cx, int cy) const {
        QImage out = board.copy(cx - 14, cy - 14, kSprite, kSprite);
        for (int y = 0; y < kSprite; ++y)
            for (int x = 0; x < kSprite; ++x) {
                const int a = 255 - cover(row, x, y);
                const QRgb s = colour(row, x, y), d = out.pixel(x, y);
                auto mix = [a](int sc, int dc) { return (sc * (255 - a) + dc * a) / 255; };
                out.setPixel(x, y, qRgb(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)), mix(qBlue(s), qBlue(d))));
            }
        return out;
    }

private:
    QImage image_;
};

const char* const kSheets[] = {"assets/RBPieceButang.png", "Themes/BatuPermataBuah.bmp", "Themes/KayuCengalBuah.bmp"};
const char* const kBoards[] = {"assets/RBBackButang.png", "Themes/BatuPermataPapan.bmp", "Themes/KayuCengalPapan.bmp"};

// Bright, warm and saturated: the colour of the light, which no board and no plain piece has.
bool lit(QRgb c) { return luma(c) >= 170 && qRed(c) - qBlue(c) >= 140; }

class PieceMarks : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(sheet.loaded()) << GetParam(); }
    Sheet sheet{GetParam()};
};

// Pieces are drawn on any shipped board (the pieces menu mixes them freely), at points in
// both halves and on the middle row.
TEST_P(PieceMarks, LitPiecesStandInARingOfLightAllRoundThatPlainPiecesLack) {
    const int points[][2] = {{2, 2}, {3, 6}, {9, 10}};  // column, row
    for (const char* boardFile : kBoards) {
        const QImage board = QImage(sourcePath(boardFile)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(board.size(), QSize(529, 529)) << boardFile;
        for (const auto& point : points) {
            for (int row : {6, 7, 8, 9}) {
                SCOPED_TRACE(std::string(boardFile) + " row " + std::to_string(row));
                const QImage drawn = sheet.drawnOn(board, row, 44 * point[0], 44 * point[1]);
                int total = 0, quadrants[4] = {};
                for (int y = 0; y < kSprite; ++y)
                    for (int x = 0; x < kSprite; ++x)
                        if (lit(drawn.pixel(x, y))) ++total, ++quadrants[(x > 14) + 2 * (y > 14)];
                if (row >= 8) {
                    EXPECT_GE(total, 60) << "a ring of light";
                    for (int q = 0; q < 4; ++q) EXPECT_GE(quadrants[q], 6) << "all round the piece, quadrant " << q;
                } else {
                    EXPECT_LE(total, 4) << "plain pieces are not lit";
                }
            }
        }
    }
}

// The mean lightness of a flat piece's solid body at each whole distance from its point.
std::vector<double> radialLightness(const Sheet& sheet, int row) {
    std::vector<double> sum(15, 0.0), count(15, 0.0);
    for (int y = 0; y < kSprite; ++y)
        for (int x = 0; x < kSprite; ++x) {
            if (sheet.cover(row, x, y) < 255) continue;
            const int r = static_cast<int>(std::lround(std::hypot(x - 14, y - 14)));
            if (r >= 15) continue;
            sum[r] += luma(sheet.colour(row, x, y));
            count[r] += 1;
        }
    for (int r = 0; r < 15; ++r) sum[r] = count[r] >= 4 ? sum[r] / count[r] : NAN;
    return sum;
}

// How strongly a ring stands out between the middle marks (dots, holes) and the rim: the
// largest step of lightness, in luma units, from a distance to both the distance two pixels
// inside it and the one two pixels outside, the same way (lighter than both, or darker). A
// mere change of shade from the middle outwards is no ring.
double ringStrength(const Sheet& sheet, int row) {
    const std::vector<double> p = radialLightness(sheet, row);
    double best = 0;
    for (int r = 5; r <= 8; ++r) {
        const double in = p[r] - p[r - 2], out = p[r] - p[r + 2];
        if (std::isnan(in) || std::isnan(out) || (in > 0) != (out > 0)) continue;
        best = std::max(best, std::min(std::abs(in), std::abs(out)));
    }
    return best;
}

TEST_P(PieceMarks, ATwoPointPieceWearsARingThatAOnePointPieceLacks) {
    const double one = ringStrength(sheet, 6), two = ringStrength(sheet, 7);
    EXPECT_GE(two, 30) << "the two-point piece's ring";
    EXPECT_GE(two, 2.5 * one) << "one-point " << one << ", two-point " << two;
}

INSTANTIATE_TEST_SUITE_P(Sheets, PieceMarks, ::testing::ValuesIn(kSheets), [](const auto& info) {
    std::string name = QString(info.param).section('/', -1).section('.', 0, 0).toStdString();
    return name;
});

}  // namespace
