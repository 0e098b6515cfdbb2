// The computer's gesture as a function of time: the glide's points on the straight line,
// ending exactly on the target; the captures' blinking; the release strictly after a second.
#include <gtest/gtest.h>

#include "session/gesture.h"

namespace {

using session::Point;

TEST(Glide, MovesOnTheStraightLineInOneSecondWithTruncatedPoints) {
    const Point from{88, 132};
    const Point to{308, 132};
    EXPECT_EQ(session::glidePoint(from, to, 0), from);
    EXPECT_EQ(session::glidePoint(from, to, 1), (Point{88, 132})) << "220 * 1 / 1000 truncates to 0";
    EXPECT_EQ(session::glidePoint(from, to, 5), (Point{89, 132}));
    EXPECT_EQ(session::glidePoint(from, to, 333), (Point{161, 132}));
    EXPECT_EQ(session::glidePoint(from, to, 999), (Point{307, 132}));
    EXPECT_EQ(session::glidePoint(from, to, 1000), to);
    EXPECT_EQ(session::glidePoint(from, to, 5000), to) << "a late step lands on the target";
    // Leftwards and upwards the truncation moves the first point on at once.
    EXPECT_EQ(session::glidePoint(Point{308, 440}, Point{88, 44}, 1), (Point{307, 439}));
    EXPECT_EQ(session::glidePoint(Point{308, 440}, Point{88, 44}, 500), (Point{198, 242}));
}

TEST(Glide, TimeLeftEndsAtZero) {
    EXPECT_EQ(session::glideLeft(0), 1000);
    EXPECT_EQ(session::glideLeft(999), 1);
    EXPECT_EQ(session::glideLeft(1000), 0);
    EXPECT_EQ(session::glideLeft(1234), 0);
}

TEST(Blink, CapturesShowOnAndOffEvery125MsStartingOn) {
    for (int elapsed : {0, 124, 250, 374, 500, 1000}) EXPECT_TRUE(session::capturesShown(elapsed)) << elapsed;
    for (int elapsed : {125, 249, 375, 999}) EXPECT_FALSE(session::capturesShown(elapsed)) << elapsed;
}

TEST(Release, ComesStrictlyAfterTheBlinkingSecond) {
    EXPECT_FALSE(session::releaseDue(0));
    EXPECT_FALSE(session::releaseDue(1000));
    EXPECT_TRUE(session::releaseDue(1001));
}

}  // namespace
