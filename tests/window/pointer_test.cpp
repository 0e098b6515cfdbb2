// The board's pointer after a change of the game under it: the board learns where the pointer
// is only as it moves, and the game is told the pointer's point again after a new game, an
// undo or the computer's move, so that a click with the pointer still lands where it points.
// The clicks here are a press and a release at the pointer's point with no move before them,
// as a person clicks without moving the mouse.
#include "session/stages.h"
#include "tests/window/play_fixture.h"

namespace windowtest {
namespace {

class StillPointer : public PlayTest {
protected:
    TForm1& startPointing() {
        TForm1& w = startPlaying();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

    void type(QKeyCombination key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }

    // A click with no move first: the press and the release at the pointer's point.
    void clickStill(QPoint p) { QTest::mouseClick(boardWidget(), Qt::LeftButton, Qt::NoModifier, p); }

    // The human's column as the game's first capture: the pointer brought over it, and clicked.
    QPoint pointAtAColumn() {
        const QPoint p = pointOf(designatingCell(0)) + QPoint(4, -5);
        hover(p);
        clickStill(p);
        return p;
    }
};

TEST_F(StillPointer, AClickAfterCtrlZTakesTheColumnUnderThePointer) {
    startPointing();
    const QPoint p = pointAtAColumn();
    ASSERT_EQ(probe->game.record().moveCount, 1);
    const otak::GameRecord first = probe->game.record();
    playOutAnimation();  // the computer's answer
    ASSERT_EQ(probe->game.record().moveCount, 2);
    type(Qt::CTRL | Qt::Key_Z);  // the turn taken back, to the start: a new game
    ASSERT_EQ(probe->game.record().moveCount, 0);
    ASSERT_EQ(board()[otak::stage], otak::OpeningFirst);
    clickStill(p);
    ASSERT_EQ(probe->game.record().moveCount, 1) << "the click took nothing";
    EXPECT_EQ(probe->game.record().ordinals[0], first.ordinals[0]) << "the column under the pointer";
}

TEST_F(StillPointer, AClickAfterCtrlNTakesTheColumnUnderThePointer) {
    startPointing();
    const QPoint p = pointAtAColumn();
    const otak::GameRecord first = probe->game.record();
    playOutAnimation();
    type(Qt::CTRL | Qt::Key_N);  // the question answered for the test: no save
    ASSERT_EQ(probe->game.record().moveCount, 0);
    clickStill(p);
    ASSERT_EQ(probe->game.record().moveCount, 1) << "the click took nothing";
    EXPECT_EQ(probe->game.record().ordinals[0], first.ordinals[0]);
}

TEST_F(StillPointer, APointerThatLeftTheBoardPointsAtNothingAfterTheChange) {
    TForm1& w = startPointing();
    const QPoint p = pointAtAColumn();
    playOutAnimation();
    // The pointer goes to the score panel beside the board.
    QTest::mouseMove(w.scorePanel, QPoint(20, 20));
    type(Qt::CTRL | Qt::Key_Z);
    ASSERT_EQ(probe->game.record().moveCount, 0);
    EXPECT_EQ(probe->game.selectedMove(), -1) << "no column is pointed at from off the board";
    (void)p;
}

}  // namespace
}  // namespace windowtest
