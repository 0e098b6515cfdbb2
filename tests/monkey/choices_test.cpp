// The monkey never chooses Quit, nor another game's New Game item: its hands, given the items
// it must not choose, turn a click or a press that would land on one in an open menu (one
// meant for the board, under the menu) and a key that would choose one (Return on it, its
// mnemonic) into Escape, and the window stays up with its game. What it may choose goes
// through as before.
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <ostream>

#include "tests/window/play_fixture.h"
#include "tools/monkey-window/choices.h"
#include "tools/monkey-window/hands.h"
#include "tools/monkey-window/journal.h"

namespace windowtest {
namespace {

enum class Gesture { BoardClick, BoardPress, ReturnOnIt, ItsMnemonic };

struct Refusal {
    const char* name;
    Gesture gesture;
    bool demo;                      // the monkey's run is the demo's
    plat::MenuItem* TForm1::*item;  // the item the gesture would choose
    bool refused;
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class MonkeyChoices : public PlayTest, public ::testing::WithParamInterface<Refusal> {
protected:
    // The New Game menu opened from the menu bar, over the board.
    QMenu* openNewGameMenu() {
        QMenuBar* bar = form->menuBar();
        QMenu* menu = form->NewGame->menu();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        return menu;
    }
};

TEST_P(MonkeyChoices, TurnsAGestureThatWouldChooseAForbiddenItemIntoEscape) {
    const Refusal r = GetParam();
    TForm1& w = startPlaying(Answer::English);
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    if (r.demo) w.DemoGame->action()->trigger();
    monkey::Journal journal;
    journal.start();
    monkey::Hands hands(journal);
    hands.setForbidden(monkey::forbiddenChoices(w, r.demo ? w.DemoGame : w.Novice));
    plat::MenuItem* item = w.*r.item;

    QMenu* menu = openNewGameMenu();
    ASSERT_TRUE(menu->isVisible());
    const QPoint onBoard =
        w.BoardDisplay->mapFromGlobal(menu->mapToGlobal(menu->actionGeometry(item->action()).center()));
    ASSERT_TRUE(w.BoardDisplay->rect().contains(onBoard)) << "the menu stands over the board";
    const bool demo = probe->game.demoRunning();
    mouse.reset();
    probe.reset();
    QPointer<TForm1> watched(form.release());
    switch (r.gesture) {
    case Gesture::BoardClick:
        hands.click(w.BoardDisplay, onBoard);
        break;
    case Gesture::BoardPress:
        hands.press(w.BoardDisplay, onBoard);
        hands.release(w.BoardDisplay, onBoard);
        break;
    case Gesture::ReturnOnIt:
        menu->setActiveAction(item->action());
        hands.key(&w, Qt::Key_Return);
        break;
    case Gesture::ItsMnemonic:
        hands.key(&w, int(QKeySequence::mnemonic(item->action()->text())[0].key()));
        break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(watched.isNull()) << "the window went away";
    form.reset(watched.data());
    probe = std::make_unique<TForm1Probe>(*form);
    EXPECT_EQ(hands.refused(), r.refused ? 1 : 0);
    if (r.refused) {
        EXPECT_FALSE(menu->isVisible()) << "Escape closed the menu";
        EXPECT_EQ(probe->game.demoRunning(), demo) << "the game goes on as it was";
        EXPECT_TRUE(form->isVisible());
    } else {
        EXPECT_EQ(probe->game.opponentLevel(), 1) << "the monkey's own opponent, chosen again";
        EXPECT_FALSE(probe->game.demoRunning());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Monkey, MonkeyChoices,
    ::testing::Values(Refusal{"ABoardClickOnQuit", Gesture::BoardClick, false, &TForm1::KeluarMenu, true},
                      Refusal{"ABoardPressOnQuit", Gesture::BoardPress, false, &TForm1::KeluarMenu, true},
                      Refusal{"ReturnOnQuit", Gesture::ReturnOnIt, false, &TForm1::KeluarMenu, true},
                      Refusal{"QuitsMnemonic", Gesture::ItsMnemonic, false, &TForm1::KeluarMenu, true},
                      Refusal{"ABoardClickOnAnotherOpponent", Gesture::BoardClick, false, &TForm1::Cakoi, true},
                      Refusal{"ReturnOnTwoPlayers", Gesture::ReturnOnIt, false, &TForm1::DuaPemainMenu, true},
                      Refusal{"InTheDemoABoardClickOnTheNewGame", Gesture::BoardClick, true, &TForm1::MainBaruMenu,
                              true},
                      Refusal{"InTheDemoQuit", Gesture::BoardClick, true, &TForm1::KeluarMenu, true},
                      Refusal{"ABoardClickOnItsOwnOpponent", Gesture::BoardClick, false, &TForm1::Novice, false}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace windowtest
