// The hot spots of the credits window, clicked with the mouse: the six-click sequence
// switches the computer's replies off; a click out of order starts the count again; a wrong
// click on the left spot switches the replies back on, one on the right does not.
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>

#include "guidance/penyumbang.h"

namespace {

class HotSpots : public ::testing::Test {
protected:
    void SetUp() override {
        // The switch is the game's; here the test keeps it, as told.
        credits.onRepliesSwitched = [this](bool replies) { computerReplies = replies; };
        credits.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&credits));
    }

    // 1 is the left spot (PaintBox1), 2 the right one (PaintBox2).
    void click(std::initializer_list<int> spots) {
        for (int spot : spots) {
            QWidget* box = spot == 1 ? credits.PaintBox1 : credits.PaintBox2;
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        }
    }

    void clickSequence() { click({1, 2, 2, 1, 2, 1}); }

    TPenyumbangForm credits;
    bool computerReplies = true;
};

TEST_F(HotSpots, TheSpotsAreInvisibleAndWhereTheWindowHasThem) {
    EXPECT_EQ(credits.PaintBox1->geometry(), QRect(56, 32, 17, 17));
    EXPECT_EQ(credits.PaintBox2->geometry(), QRect(72, 32, 17, 17));
    const QImage shown = credits.grab().toImage();
    QLabel* picture = credits.PenBackground;
    const QImage background = picture->grab().toImage();
    for (int y = 32; y < 49; y += 4) {
        for (int x = 56; x < 89; x += 4) EXPECT_EQ(shown.pixel(x, y), background.pixel(x, y)) << x << "," << y;
    }
}

TEST_F(HotSpots, TheSequenceSwitchesTheRepliesOff) {
    EXPECT_TRUE(computerReplies);
    EXPECT_EQ(credits.hotSpotClicks, 0);
    click({1, 2, 2, 1, 2});
    EXPECT_EQ(credits.hotSpotClicks, 5);
    EXPECT_TRUE(computerReplies) << "five clicks are not enough";
    click({1});
    EXPECT_FALSE(computerReplies);
    EXPECT_EQ(credits.hotSpotClicks, 0) << "ready for the sequence again";
    clickSequence();
    EXPECT_FALSE(computerReplies) << "the sequence again leaves author mode on";
}

TEST_F(HotSpots, AWrongClickRestartsTheCount) {
    click({1, 2, 2, 2});  // the fourth should have been the left spot
    EXPECT_EQ(credits.hotSpotClicks, 0);
    click({1, 2, 1});  // the count had restarted: these are not the rest of the sequence
    EXPECT_EQ(credits.hotSpotClicks, 0);
    EXPECT_TRUE(computerReplies);
    clickSequence();
    EXPECT_FALSE(computerReplies) << "the whole sequence, clicked again";
}

TEST_F(HotSpots, AWrongClickOnTheLeftSpotSwitchesTheRepliesBackOn) {
    clickSequence();
    ASSERT_FALSE(computerReplies);
    click({2});  // wrong, on the right: only the count
    EXPECT_FALSE(computerReplies);
    click({1, 2, 2});
    click({2});  // wrong again, on the right
    EXPECT_FALSE(computerReplies);
    EXPECT_EQ(credits.hotSpotClicks, 0);
    click({1, 1});  // the second is wrong, and on the left: a double click on the left spot
    EXPECT_TRUE(computerReplies);
    EXPECT_EQ(credits.hotSpotClicks, 0);
}

TEST_F(HotSpots, ARightButtonClickIsNoClick) {
    QTest::mouseClick(credits.PaintBox1, Qt::RightButton, Qt::NoModifier, QPoint(8, 8));
    QTest::mouseClick(credits.PaintBox2, Qt::RightButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_EQ(credits.hotSpotClicks, 0);
    click({1});
    EXPECT_EQ(credits.hotSpotClicks, 1);
}

}  // namespace
