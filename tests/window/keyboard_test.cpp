// The keyboard as a desktop player expects it: menu separators drawn as lines alone and
// mnemonics on every menu in both languages; the shortcuts shown in the menus acting as
// their items and buttons do, and refused while the computer thinks or plays its move;
// author mode's control keys still reaching the key preview; and the buttons beside the
// board, which a click or a hidden options panel leaves without the keyboard's focus, so
// that a Space typed afterwards undoes nothing.
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>

#include <ostream>
#include <set>

#include "tests/window/play_fixture.h"
#include "session/gesture.h"

namespace windowtest {
namespace {

// The letter that chooses an action from the keyboard, or 0.
int mnemonicOf(const QAction* action) { return QKeySequence::mnemonic(action->text())[0].key(); }

// Every action in the menu's tree, the menu itself first.
void eachMenu(QMenu* menu, const std::function<void(QMenu*)>& visit) {
    visit(menu);
    for (QAction* action : menu->actions()) {
        if (action->menu()) eachMenu(action->menu(), visit);
    }
}

class Keyboard : public PlayTest {
protected:
    // The window active, as it is when the player types.
    TForm1& startTyping(Answer answer = Answer::English) {
        TForm1& w = startPlaying(answer);
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

    // A key typed where the focus is, as the player types it.
    void type(QKeyCombination key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }

    // The human's first capture played and the computer's reply with it: the undo is there.
    void playAFirstTurn() {
        playHumanMove(0);
        playOutAnimation();
    }
};

// ---- Menus ---------------------------------------------------------------------------

class MenusOfTheLanguage : public Keyboard, public ::testing::WithParamInterface<Answer> {};

TEST_P(MenusOfTheLanguage, ShowSeparatorsAsLinesAloneAndAMnemonicOnEveryItemOfOurs) {
    TForm1& w = start(GetParam());
    std::set<int> barLetters;
    for (QAction* top : w.menuBar()->actions()) {
        ASSERT_NE(mnemonicOf(top), 0) << top->text().toStdString();
        EXPECT_TRUE(barLetters.insert(mnemonicOf(top)).second) << top->text().toStdString();
        eachMenu(top->menu(), [&](QMenu* menu) {
            // Theme items are named by their files: those menus have no letters of ours.
            const bool themes = menu == w.BoardTheme->menu() || menu == w.PieceTheme->menu();
            std::set<int> letters;
            for (QAction* action : menu->actions()) {
                const std::string text = action->text().toStdString();
                EXPECT_NE(action->text().remove('&').trimmed(), "-") << "a dash in " << menu->title().toStdString();
                if (action->isSeparator()) {
                    EXPECT_EQ(text, "") << "a separator is a line alone";
                    continue;
                }
                EXPECT_NE(text, "");
                if (themes) continue;
                EXPECT_NE(mnemonicOf(action), 0) << text;
                EXPECT_TRUE(letters.insert(mnemonicOf(action)).second) << "a letter used twice: " << text;
            }
        });
    }
    // The items keep their captions: the separators' too.
    EXPECT_EQ(w.NewGame->item(1)->caption(), "-");
    EXPECT_EQ(w.HelpMenu->item(2)->caption(), "-");
    EXPECT_EQ(w.Novice->caption(), GetParam() == Answer::Malay ? "Lawan Ambuyat" : "Against Ambuyat");
}

INSTANTIATE_TEST_SUITE_P(Window, MenusOfTheLanguage, ::testing::Values(Answer::Malay, Answer::English),
                         [](const ::testing::TestParamInfo<Answer>& info) { return answerName(info.param); });

TEST_F(Keyboard, TheNewGameMenuEndsWithUndoAndQuitAndShowsTheShortcuts) {
    TForm1& w = start(Answer::Malay);
    QStringList captions;
    // Up to quit, in place: the game files' items follow it (gamefiles_test.cpp).
    for (int i = 0; i <= w.NewGame->indexOf(w.KeluarMenu); ++i) captions << w.NewGame->item(i)->caption();
    EXPECT_EQ(captions,
              (QStringList{"Main Baru Lawan Ambuyat", "-", "Lawan Cakoi", "-", "Lawan Ambuyat", "Lawan Belacan",
                           "Lawan Cincaluk", "-", "Ala", "Dua Pemain", "-", "Sintak", "-", "Keluar"}));
    // Ctrl+N stands on the item it runs, the new game against the current opponent, which
    // names it; the opponents' items have none.
    EXPECT_EQ(w.MainBaruMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    for (plat::MenuItem* other : {w.Cakoi, w.Novice, w.Master, w.GrandMaster, w.DuaPemainMenu}) {
        EXPECT_TRUE(other->shortcut().isEmpty());
    }
    EXPECT_EQ(w.SintakMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(w.KeluarMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(w.PerihalMenu->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(w.PetunjukMenu->shortcut(), QKeySequence(Qt::Key_H));
    w.GrandMaster->action()->trigger();
    EXPECT_EQ(w.MainBaruMenu->caption(), "Main Baru Lawan Cincaluk");
    EXPECT_EQ(w.MainBaruMenu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_TRUE(w.GrandMaster->shortcut().isEmpty());
    w.DuaPemainMenu->action()->trigger();
    EXPECT_EQ(w.MainBaruMenu->caption(), "Main Baru Dua Pemain") << "a new game of two players";
    EXPECT_TRUE(w.DuaPemainMenu->shortcut().isEmpty());
}

// ---- Shortcuts act as their items and buttons --------------------------------------

TEST_F(Keyboard, CtrlZUndoesATurnAsTheUndoButtonDoes) {
    TForm1& w = startTyping();
    EXPECT_FALSE(w.SintakMenu->enabled()) << "no undo before the first capture, as no undo button";
    type(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(probe->inGame.sintakCount, 0);

    playAFirstTurn();
    EXPECT_TRUE(w.SintakMenu->enabled());
    const otak::BoardState before = board();
    playHumanMove(firstOfKey(0));
    playOutAnimation();
    w.mainLagiButton->show();  // as after a settled game: the undo hides it
    type(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(board(), before) << "the human's turn and the reply taken back";
    EXPECT_EQ(probe->inGame.sintakCount, 1);
    EXPECT_EQ(w.SintakNote->text(), "Number of undos: 1");
    EXPECT_TRUE(w.mainLagiButton->isHidden());

    // The menu item does the same: back before the first capture, the game begins again.
    w.SintakMenu->action()->trigger();
    EXPECT_EQ(probe->game.record().moveCount, 0);
    EXPECT_EQ(board()[otak::stage], otak::OpeningFirst);
    EXPECT_EQ(probe->inGame.sintakCount, 0);
    EXPECT_FALSE(w.SintakMenu->enabled()) << "the undo button went with the score panel";
    EXPECT_FALSE(w.modePanel->isHidden());
}

TEST_F(Keyboard, CtrlNStartsANewGameAgainstTheCurrentOpponentAsItsItemDoes) {
    TForm1& w = startTyping();
    w.Master->action()->trigger();
    playAFirstTurn();
    probe->inGame.humanWins = 3;
    probe->inGame.computerTotal = 40;
    type(Qt::CTRL | Qt::Key_N);
    EXPECT_EQ(board()[otak::stage], otak::OpeningFirst);
    EXPECT_EQ(probe->game.record().moveCount, 0);
    EXPECT_EQ(probe->game.level(), 2);
    EXPECT_EQ(std::string(session::personaName(probe->game.opponentLevel())), "Belacan");
    EXPECT_EQ(probe->inGame.humanWins, 3) << "the score cards stay, as Play Again keeps them";
    EXPECT_EQ(probe->inGame.computerTotal, 40);
    EXPECT_EQ(questions, std::vector<std::string>{"Start a new game against Belacan?"}) << "the game under way";
    EXPECT_FALSE(w.modePanel->isHidden());

    // Between the demo's moves it ends the demo and plays the opponent again.
    w.DemoGame->action()->trigger();
    ASSERT_TRUE(probe->inGame.demoRunning);
    type(Qt::CTRL | Qt::Key_N);
    EXPECT_FALSE(probe->inGame.demoRunning);
    EXPECT_EQ(probe->game.level(), 2);
    EXPECT_EQ(w.computerCard->title(), "Belacan");
}

TEST_F(Keyboard, CtrlQQuitsAsTheQuitItemDoes) {
    startTyping();
    mouse.reset();
    probe.reset();
    QPointer<TForm1> watched(form.release());
    QTest::keyClick(watched.data(), Qt::Key_Q, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull()) << "the window closed and went";
}

TEST_F(Keyboard, TheQuitItemClosesTheWindowWhileTheComputerThinks) {
    TForm1& w = startTyping();
    holdThinking();
    QTest::mouseClick(w.computerPlayButton, Qt::LeftButton);
    ASSERT_TRUE(probe->game.computerThinking());
    ASSERT_TRUE(workerComesToTheHold());
    mouse.reset();
    probe.reset();
    QPointer<TForm1> watched(form.release());
    watched->KeluarMenu->action()->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(holdEndedByStop) << "the search was stopped";
    thinkingHeld = false;
}

// ---- Shortcuts while the computer thinks or moves ----------------------------------

enum class Busy { Thinking, PressDue, Gliding, Releasing };

struct Moment {
    const char* name;
    QKeyCombination key;
    Busy busy;
};

void PrintTo(const Moment& m, std::ostream* out) { *out << m.name; }

class ShortcutWhileTheComputerPlays : public Keyboard, public ::testing::WithParamInterface<Moment> {};

// A shortcut does what its item does at every moment: the computer's turn ends for an undo
// or a new game as it does for the undo button and the menu item, and Quit quits at once.
TEST_P(ShortcutWhileTheComputerPlays, ActsAsItsItem) {
    const Moment m = GetParam();
    TForm1& w = startTyping();
    playAFirstTurn();
    holdThinking();
    // The human's kas selection; the computer thinks, held.
    ASSERT_EQ(mouse->playHumanMove(firstOfKey(0)), "");
    ASSERT_TRUE(probe->game.computerThinking());
    if (m.busy != Busy::Thinking) awaitReply();
    if (m.busy == Busy::Gliding || m.busy == Busy::Releasing) step(1);
    if (m.busy == Busy::Releasing) step(1100);
    ASSERT_EQ(probe->game.record().moveCount, 3);

    if (m.key == (Qt::CTRL | Qt::Key_Q)) {
        if (m.busy == Busy::Thinking) {
            ASSERT_TRUE(workerComesToTheHold());
        }
        mouse.reset();
        probe.reset();
        QPointer<TForm1> watched(form.release());
        type(m.key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(watched.isNull()) << "the window closed and went";
        if (m.busy == Busy::Thinking) {
            EXPECT_TRUE(holdEndedByStop) << "the search was stopped";
        }
        thinkingHeld = false;
        return;
    }

    type(m.key);
    thinkingHeld = false;
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(probe->game.computerThinking()) << "the search was stopped";
    EXPECT_EQ(probe->inGame.animPhase, 0) << "the computer's gesture ended";
    EXPECT_EQ(unsoundness(board()), "");
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        ASSERT_EQ(board()[otak::cells + cell], otak::unmarkedCode(board()[otak::cells + cell])) << "cell " << cell;
    }
    if (m.key == (Qt::CTRL | Qt::Key_Z)) {
        EXPECT_EQ(probe->game.record().moveCount, 2) << "the human's kas selection taken back";
        EXPECT_EQ(probe->inGame.sintakCount, 1);
        EXPECT_EQ(board()[otak::sideToMove], 1);
    } else {
        EXPECT_EQ(probe->game.record().moveCount, 0) << "a new game";
        EXPECT_EQ(board()[otak::stage], otak::OpeningFirst);
        EXPECT_FALSE(w.modePanel->isHidden());
    }
    // Nothing of the dropped choice turns up later.
    step(2000);
    step(2000);
    EXPECT_EQ(probe->inGame.animPhase, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, ShortcutWhileTheComputerPlays,
                         ::testing::Values(Moment{"UndoWhileThinking", Qt::CTRL | Qt::Key_Z, Busy::Thinking},
                                           Moment{"UndoBeforeThePress", Qt::CTRL | Qt::Key_Z, Busy::PressDue},
                                           Moment{"UndoWhileGliding", Qt::CTRL | Qt::Key_Z, Busy::Gliding},
                                           Moment{"UndoWhileTheCapturesBlink", Qt::CTRL | Qt::Key_Z, Busy::Releasing},
                                           Moment{"NewGameWhileThinking", Qt::CTRL | Qt::Key_N, Busy::Thinking},
                                           Moment{"NewGameWhileGliding", Qt::CTRL | Qt::Key_N, Busy::Gliding},
                                           Moment{"NewGameWhileTheCapturesBlink", Qt::CTRL | Qt::Key_N,
                                                  Busy::Releasing},
                                           Moment{"QuitWhileThinking", Qt::CTRL | Qt::Key_Q, Busy::Thinking},
                                           Moment{"QuitWhileGliding", Qt::CTRL | Qt::Key_Q, Busy::Gliding},
                                           Moment{"QuitWhileTheCapturesBlink", Qt::CTRL | Qt::Key_Q, Busy::Releasing}),
                         [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

// ---- Focus ---------------------------------------------------------------------------

TEST_F(Keyboard, ASpaceOrReturnAfterClickingUndoDoesNotUndoAgain) {
    TForm1& w = startTyping();
    playAFirstTurn();
    playHumanMove(firstOfKey(0));
    playOutAnimation();
    QTest::mouseClick(w.sintakButton, Qt::LeftButton);
    ASSERT_EQ(probe->inGame.sintakCount, 1);
    const otak::BoardState after = board();
    type(Qt::Key_Space);
    type(Qt::Key_Return);
    EXPECT_EQ(probe->inGame.sintakCount, 1);
    EXPECT_EQ(board(), after);
    EXPECT_NE(QApplication::focusWidget(), w.sintakButton);
}

TEST_F(Keyboard, ASpaceAfterTheFirstCaptureUndoesNothingWhenTheOptionsHadTheFocus) {
    TForm1& w = startTyping();
    // A click on an option leaves the focus on it; the first capture hides the options.
    QTest::mouseClick(w.RimbulEmas, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), w.RimbulEmas);
    playAFirstTurn();
    ASSERT_TRUE(w.modePanel->isHidden());
    const int log = probe->game.record().moveCount;
    type(Qt::Key_Space);
    EXPECT_EQ(probe->inGame.sintakCount, 0);
    EXPECT_EQ(probe->game.record().moveCount, log);
    EXPECT_TRUE(w.mainLagiButton->isHidden());
}

TEST_F(Keyboard, AClickOnTheComputerFirstButtonOrPlayAgainLeavesTheFocusWhereItWas) {
    TForm1& w = startTyping();
    w.corakListBox->setFocus();
    QTest::mouseClick(w.computerPlayButton, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), w.corakListBox);
    awaitReply();
    playOutAnimation();
    w.mainLagiButton->show();
    QTest::mouseClick(w.mainLagiButton, Qt::LeftButton);
    EXPECT_NE(QApplication::focusWidget(), w.mainLagiButton);
}

}  // namespace
}  // namespace windowtest
