// The board's geometry: the cell size for a screen, the points of the cells and the hit
// test around them, at both cell sizes.
#include <gtest/gtest.h>

#include "engine/position.h"
#include "session/geometry.h"

namespace {

using session::Point;

TEST(Geometry, CellSizeFollowsTheScreensHeight) {
    EXPECT_EQ(session::cellSizeForScreen(571), 40);
    EXPECT_EQ(session::cellSizeForScreen(572), 44);
    EXPECT_EQ(session::cellSizeForScreen(1024), 44);
    EXPECT_EQ(session::boardSide(44), 529);
    EXPECT_EQ(session::boardSide(40), 481);
}

TEST(Geometry, ACellsPointIsItsColumnAndRowTimesTheCellSize) {
    EXPECT_EQ(session::cellToPixel(otak::cellAt(1, 1), 44), (Point{44, 44}));
    EXPECT_EQ(session::cellToPixel(otak::cellAt(11, 3), 44), (Point{132, 484}));
    EXPECT_EQ(session::cellToPixel(otak::cellAt(6, 11), 40), (Point{440, 240}));
}

struct Hit {
    int x, y, cellSize;
    int cell;  // -1: no hit
};

class HitTest : public ::testing::TestWithParam<Hit> {};

TEST_P(HitTest, FindsTheCellWithinFourteenPixels) {
    const Hit h = GetParam();
    EXPECT_EQ(session::pixelToCell(h.x, h.y, h.cellSize), h.cell) << "(" << h.x << ", " << h.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Points, HitTest,
    ::testing::Values(Hit{44, 44, 44, 17}, Hit{58, 44, 44, 17},  // 14 pixels right of cell 17's point
                      Hit{59, 44, 44, -1}, Hit{54, 54, 44, -1},  // sqrt(200) pixels away
                      Hit{21, 44, 44, -1},                       // less than half a cell from the edge: column 0
                      Hit{484, 484, 44, otak::cellAt(11, 11)}, Hit{506, 484, 44, -1},  // column 12
                      Hit{40, 40, 40, 17}, Hit{30, 46, 40, 17}, Hit{26, 40, 40, 17}, Hit{25, 40, 40, -1},
                      Hit{440, 440, 40, otak::cellAt(11, 11)}, Hit{264, 264, 44, otak::kCentreCell}),
    [](const ::testing::TestParamInfo<Hit>& info) {
        const Hit& h = info.param;
        return "At" + std::to_string(h.x) + "x" + std::to_string(h.y) + "Size" + std::to_string(h.cellSize);
    });

TEST(Geometry, WithinRadiusIncludesTheCircle) {
    EXPECT_TRUE(session::withinRadius(0, 0, 3, 4, 5));
    EXPECT_FALSE(session::withinRadius(0, 0, 3, 5, 5));
    EXPECT_TRUE(session::withinRadius(-2000000000, 0, -2000000000, 0, 0)) << "no overflow far away";
    EXPECT_FALSE(session::withinRadius(-1000000000, 0, 1000000000, 0, 14));
}

}  // namespace
