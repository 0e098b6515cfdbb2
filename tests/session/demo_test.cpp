// The demo's next game: three draws from the shared generator, in their order.
#include <gtest/gtest.h>

#include <vector>

#include "engine/random.h"
#include "session/demo.h"

namespace {

// Feeds the demo's set-up fixed numbers in place of random ones, so each result can be traced to
// its draw. The fixture rewinds the script and installs it before each test, then removes it;
// drawn shows how many values were used.
std::vector<std::int32_t> draws;
std::size_t drawn = 0;
std::int32_t scripted() { return draws[drawn++]; }

class DemoGame : public ::testing::Test {
protected:
    void SetUp() override {
        drawn = 0;
        otak::setRandomSource(scripted);
    }
    void TearDown() override { otak::setRandomSource(nullptr); }
};

TEST_F(DemoGame, DrawsTheKasModeThenThePatternThenTheFirstSide) {
    // 7 is odd and gives mode 1, 45 leaves 5 over 40 patterns, 4 is even and gives side 0.
    draws = {7, 45, 4};
    const session::DemoGame game = session::drawDemoGame(40);
    EXPECT_EQ(game.kasJump, 1);
    EXPECT_EQ(game.patternIndex, 5);
    EXPECT_EQ(game.firstSide, 0);
    EXPECT_EQ(drawn, 3u);
}

TEST_F(DemoGame, WithNoPatternsThePatternIsTheFirstAndIsNotDrawn) {
    // Nothing is drawn for the pattern, so 3 goes to the side and gives 1.
    draws = {2, 3};
    const session::DemoGame game = session::drawDemoGame(0);
    EXPECT_EQ(game.kasJump, 0);
    EXPECT_EQ(game.patternIndex, 0);
    EXPECT_EQ(game.firstSide, 1);
    EXPECT_EQ(drawn, 2u);
}

}  // namespace
