// Every board picture (the built-in one and each theme's) has its lines where the
// game's points are: one pixel wide on the 44-pixel grid, the middle row, column and
// diagonals broken around the centre, as the game's own line drawing lays them out.

#include "tests/assets/picture_checks.h"

#include <QPoint>
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

namespace {

QPoint P(int u, int v) { return QPoint(44 + 44 * u, 44 + 44 * v); }

struct Segment {
    QPoint from, to;
};

std::vector<Segment> boardLines() {
    std::vector<Segment> s;
    for (int k = 0; k <= 10; ++k) {
        if (k == 5) continue;
        s.push_back({P(0, k), P(10, k)});
        s.push_back({P(k, 0), P(k, 10)});
    }
    for (const Segment& half : {Segment{P(0, 5), P(4, 5)}, Segment{P(6, 5), P(10, 5)}, Segment{P(5, 0), P(5, 4)},
                                Segment{P(5, 6), P(5, 10)}, Segment{P(0, 0), P(4, 4)}, Segment{P(6, 6), P(10, 10)},
                                Segment{P(10, 0), P(6, 4)}, Segment{P(4, 6), P(0, 10)}})
        s.push_back(half);
    return s;
}

// The pieces of line that are NOT there: from each centre-side point halfway to the centre.
std::vector<Segment> gapsAroundTheCentre() {
    const QPoint c = P(5, 5);
    std::vector<Segment> g;
    for (const QPoint& end : {P(4, 5), P(6, 5), P(5, 4), P(5, 6), P(4, 4), P(6, 6), P(6, 4), P(4, 6)})
        g.push_back({end + (c - end) / 4, end + (c - end) / 2});
    return g;
}

class BoardPicture : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        board = QImage(sourcePath(GetParam())).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(board.size(), QSize(529, 529));
    }

    // How much darker the pixel is than the ground `reach` pixels away on either side
    // across the segment's direction (the smaller of the two differences).
    int contrastAcross(const Segment& s, QPoint at, int reach) const {
        const QPoint d = s.to - s.from;
        QPoint across(d.y() != 0 ? 1 : 0, d.x() != 0 ? 1 : 0);
        if (d.x() != 0 && d.y() != 0) across = QPoint(d.x() > 0 ? 1 : -1, d.y() > 0 ? -1 : 1);  // diagonal
        const int here = luma(board.pixel(at));
        const int a = luma(board.pixel(at + across * reach)), b = luma(board.pixel(at - across * reach));
        return std::min(a, b) - here;
    }

    template <typename Visit>
    static void walk(const Segment& s, Visit visit) {
        const QPoint d = s.to - s.from;
        const int steps = std::max(std::abs(d.x()), std::abs(d.y()));
        const QPoint step(d.x() / steps, d.y() / steps);
        for (int i = 0; i <= steps; ++i) visit(s.from + step * i);
    }

    static bool nearAPoint(QPoint p) {
        const int dx = p.x() % 44, dy = p.y() % 44;
        return std::min(dx, 44 - dx) <= 4 && std::min(dy, 44 - dy) <= 4;
    }

    QImage board;
};

TEST_P(BoardPicture, EveryLinePixelIsOneCrispDarkPixelOnTheGrid) {
    for (const Segment& s : boardLines())
        walk(s, [&](QPoint p) {
            if (nearAPoint(p)) return;  // where lines cross, the ground is itself a line
            ASSERT_GE(contrastAcross(s, p, 3), 40) << "no line at " << p.x() << "," << p.y();
            ASSERT_GE(contrastAcross(s, p, 1), 25) << "line wider than a pixel at " << p.x() << "," << p.y();
        });
}

TEST_P(BoardPicture, MiddleLinesAndDiagonalsStopShortOfTheCentre) {
    for (const Segment& s : gapsAroundTheCentre())
        walk(s, [&](QPoint p) { ASSERT_LT(contrastAcross(s, p, 3), 20) << "a line at " << p.x() << "," << p.y(); });
}

// The grid's neighbours one cell apart are never joined across the border margin:
// nothing dark runs along the rows and columns outside the outermost points.
TEST_P(BoardPicture, NoLineRunsOutsideTheOutermostPoints) {
    for (int k = 0; k <= 10; ++k)
        for (const Segment& s : {Segment{P(k, 0) - QPoint(0, 10), P(k, 0) - QPoint(0, 16)},
                                 Segment{P(0, k) - QPoint(10, 0), P(0, k) - QPoint(16, 0)},
                                 Segment{P(k, 10) + QPoint(0, 10), P(k, 10) + QPoint(0, 16)},
                                 Segment{P(10, k) + QPoint(10, 0), P(10, k) + QPoint(16, 0)}})
            walk(s, [&](QPoint p) { ASSERT_LT(contrastAcross(s, p, 3), 20) << "a line at " << p.x() << "," << p.y(); });
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardPicture,
                         ::testing::Values("assets/RBBackButang.png", "Themes/KayuCengalPapan.bmp",
                                           "Themes/BatuPermataPapan.bmp"));

}  // namespace
