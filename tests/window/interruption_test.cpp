// A piece held on the real board when something else takes the pointer: the about box (F1),
// the credits, a menu, another window. The button's release goes to whatever came up, never
// to the board; the piece must be back in its cell once that has gone, follow no pointer, and
// the game must play on to its end with the position its record gives.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "guidance/flash.h"
#include "session/handoff.h"
#include "session/stages.h"
#include "tests/window/play_fixture.h"

namespace windowtest {
namespace {

enum class Taker { AboutBoxByF1, CreditsBox, Menu, AnotherWindow };

struct Case {
    const char* name;
    Taker taker;
    std::int32_t stage;  // KasSelectFirst: a piece held; KasMove: the kas
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class PointerTakenAway : public PlayTest, public ::testing::WithParamInterface<Case> {
protected:
    // Plays the human's moves and the computer's until the human is to move at `stage`.
    bool reachByPlay(std::int32_t stage, std::mt19937& rng) {
        for (int moves = 0; moves < 200; ++moves) {
            playOutAnimation();
            if (session::isOver(board()[otak::stage])) return false;
            if (board()[otak::sideToMove] == 1 && board()[otak::stage] == stage) return true;
            const int count = otak::movesOf(board()).entryCount;
            playHumanMove(firstOfKey(std::uniform_int_distribution<int>(0, count - 1)(rng)));
            if (HasFailure()) return false;
        }
        return false;
    }

    // The cell the human's first entry takes its piece or kas from.
    int heldCellOf(int entry) {
        const session::MovePath path = session::movePath(board(), otak::movesOf(board()).entries[entry]);
        return path.start;
    }

    // A box shown modally: once it is up the button is released over it, and then it goes.
    void releaseOverTheBoxAndCloseIt() {
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr) << "no box came up";
            QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            box->close();
        });
    }
};

TEST_P(PointerTakenAway, PutsTheHeldPieceBackAndTheGamePlaysOn) {
    const Case c = GetParam();
    TForm1& w = startPlaying();
    makeCredits();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    std::mt19937 rng(11);
    ASSERT_TRUE(reachByPlay(c.stage, rng)) << "the game ended first";

    const int cell = heldCellOf(0);
    const std::int32_t code = otak::unmarkedCode(board()[otak::cells + cell]);
    const int logged = probe->game.record().moveCount;
    press(pointOf(cell) + QPoint(-4, 3));
    moveHeld(pointOf(cell) + QPoint(10, 3));
    ASSERT_TRUE(probe->game.playerHolds()) << "the piece is in the hand";

    QWidget other;
    switch (c.taker) {
    case Taker::AboutBoxByF1:
        releaseOverTheBoxAndCloseIt();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_F1);
        break;
    case Taker::CreditsBox:
        releaseOverTheBoxAndCloseIt();
        w.PenyumbangMenu->action()->trigger();
        break;
    case Taker::Menu: {
        QMenu* menu = w.menuBar()->actions().at(0)->menu();
        ASSERT_NE(menu, nullptr);
        menu->popup(w.mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseRelease(menu, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        menu->close();
        break;
    }
    case Taker::AnotherWindow:
        other.show();
        QApplication::setActiveWindow(&other);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        QTest::mouseRelease(&other, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        other.hide();
        QApplication::setActiveWindow(&w);
        break;
    }

    EXPECT_FALSE(probe->game.playerHolds()) << "nothing stays in the hand";
    EXPECT_EQ(otak::unmarkedCode(board()[otak::cells + cell]), code) << "the piece is back in its cell";
    hover(pointOf(cell) + QPoint(40, 40));
    EXPECT_EQ(probe->game.dragged().heldCell, -1) << "nothing follows the pointer";
    clickAt(pointOf(otak::cellAt(6, 6)) + QPoint(3, 3));
    EXPECT_EQ(otak::unmarkedCode(board()[otak::cells + cell]), code) << "a click elsewhere takes nothing";
    EXPECT_EQ(probe->game.record().moveCount, logged);
    EXPECT_EQ(unsoundness(board()), "");

    // The rest of the game, to its end: no capture is ever offered over an empty point.
    while (!session::isOver(board()[otak::stage]) && !HasFailure()) {
        playOutAnimation();
        if (session::isOver(board()[otak::stage])) break;
        const int count = otak::movesOf(board()).entryCount;
        playHumanMove(firstOfKey(std::uniform_int_distribution<int>(0, count - 1)(rng)));
        playOutAnimation();
        EXPECT_EQ(unsoundness(board()), "");
    }
    EXPECT_EQ(board()[otak::stage], otak::Scored);
}

INSTANTIATE_TEST_SUITE_P(
    Takers, PointerTakenAway,
    ::testing::Values(Case{"AboutBoxByF1DuringTheKasSelection", Taker::AboutBoxByF1, otak::KasSelectFirst},
                      Case{"AboutBoxByF1DuringTheKasMove", Taker::AboutBoxByF1, otak::KasMove},
                      Case{"CreditsDuringTheKasSelection", Taker::CreditsBox, otak::KasSelectFirst},
                      Case{"MenuDuringTheKasSelection", Taker::Menu, otak::KasSelectFirst},
                      Case{"MenuDuringTheKasMove", Taker::Menu, otak::KasMove},
                      Case{"AnotherWindowDuringTheKasMove", Taker::AnotherWindow, otak::KasMove}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace windowtest
