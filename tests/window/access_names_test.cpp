// What a screen reader finds in the windows, read through Qt's accessibility interfaces as
// the desktop's bridge reads them: every control that takes the focus and every picture has a
// name, in the interface language, after a switch of it too; the score labels say whose count
// they are; the language question and the about box say what they are; the boxes are titled
// with the game's name; Tab and an Alt key of their own reach "You Move First" and "Play
// Again"; Return closes the credits. The board itself is read as a table (board_access_test).
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "guidance/flash.h"
#include "guidance/teacher.h"
#include "platform/dialogs.h"
#include "platform/picture.h"
#include "session/stages.h"
#include "tests/window/play_fixture.h"
#include "window/recordform.h"
#include "window/resultform.h"

namespace windowtest {
namespace {

QString nameOf(QObject* object) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(object);
    return node ? node->text(QAccessible::Name) : QString();
}

// Every object under `top` that a reader stops at and cannot name: one that takes the focus,
// and every picture (a graphic, a picture label, a drawn box). Nothing under `skip`.
void collectUnnamed(QAccessibleInterface* node, const QObject* skip, const std::string& path,
                    std::vector<std::string>& faults, int depth = 0) {
    if (!node || depth > 40) return;
    QObject* object = node->object();
    if (object && object == skip) return;
    const bool picture = node->role() == QAccessible::Graphic || dynamic_cast<plat::PictureLabel*>(object) ||
                         dynamic_cast<plat::PaintBox*>(object);
    const std::string here =
        path + "/" +
        (object ? object->metaObject()->className() + std::string(":") + object->objectName().toStdString()
                : "role " + std::to_string(int(node->role())));
    // An empty cell of a list or table says nothing, as it shows nothing; its row and the
    // list have names.
    const bool cell = node->role() == QAccessible::Cell || node->role() == QAccessible::TreeItem ||
                      node->role() == QAccessible::ListItem;
    const bool shownEmpty = cell && node->text(QAccessible::Name).isEmpty();
    if ((node->state().focusable || picture) && !shownEmpty && node->text(QAccessible::Name).trimmed().isEmpty()) {
        faults.push_back(here);
    }
    for (int i = 0; i < node->childCount(); ++i) collectUnnamed(node->child(i), skip, here, faults, depth + 1);
}

std::vector<std::string> unnamedIn(QWidget* top, const QObject* skip = nullptr) {
    std::vector<std::string> faults;
    collectUnnamed(QAccessible::queryAccessibleInterface(top), skip, "", faults);
    return faults;
}

std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& fault : faults) all += fault + "\n";
    return all;
}

bool isMalay(Answer answer) { return answer == Answer::Malay; }

class AccessNames : public PlayTest, public ::testing::WithParamInterface<Answer> {
protected:
    TForm1& startActive(Answer answer) {
        TForm1& w = startPlaying(answer);
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

    // Both sides played through the engine to the end, and settled as after a move.
    void finishGame(std::uint32_t seed = 20270104) {
        probe->game.setComputerReplies(false);
        std::mt19937 rng(seed);
        while (!session::isOver(board()[otak::stage])) engineMove(rng);
        probe->game.setComputerReplies(true);
        probe->show(probe->game.refreshScore() | session::FirstCapture | session::BoardChanged);
        ASSERT_EQ(board()[otak::stage], otak::Scored);
    }

    // Runs `look` on the modal window that `open` brings up, which `look` closes.
    template <typename Open, typename Look>
    bool whileModal(Open open, Look look) {
        bool seen = false;
        QTimer::singleShot(0, form.get(), [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr) << "no modal window came up";
            seen = true;
            look(modal);
            if (modal->isVisible()) modal->close();
        });
        open();
        return seen;
    }

    // The board is read as a table of its own; everything else here.
    std::vector<std::string> unnamedInWindow() { return unnamedIn(form.get(), form->BoardDisplay); }
};

// ---- The main window ----------------------------------------------------------------------

TEST_P(AccessNames, TheMainWindowsControlsAndPicturesAreNamedInTheLanguageAndAfterASwitch) {
    const bool malay = isMalay(GetParam());
    TForm1& w = startActive(GetParam());
    for (const bool language : {malay, !malay, malay}) {
        SCOPED_TRACE(language ? "Malay" : "English");
        if (language != w.Melayu()) w.SwitchLanguage(language);
        EXPECT_EQ(joined(unnamedInWindow()), "");
        // The ones that had no words of their own.
        EXPECT_EQ(nameOf(w.corakListBox), language ? "Corak" : "Pattern");
        EXPECT_EQ(nameOf(w.patternIcon), language ? "Gambar corak" : "Pattern picture");
        EXPECT_EQ(nameOf(w.Memo), language ? "Fikiran komputer" : "Computer's thinking");
        EXPECT_EQ(w.CorakLabel->buddy(), w.corakListBox);
    }
    // Once answered, the question's window is the splash: it asks nothing any more.
    EXPECT_EQ(nameOf(probe->flashForm), "Rimbul Emas");
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(probe->flashForm)
                     ->text(QAccessible::Description)
                     .contains("Choose a language"));
    // The score panel, hidden before the first capture, and the end's button too.
    finishGame();
    if (w.resultWindow()) w.resultWindow()->close();
    ASSERT_FALSE(w.scorePanel->isHidden());
    EXPECT_EQ(joined(unnamedInWindow()), "");
}

// ---- The score labels ---------------------------------------------------------------------

TEST_P(AccessNames, TheScoreLabelsSayWhoseCountTheyAreAndFollowAWinAndTheNames) {
    const bool malay = isMalay(GetParam());
    TForm1& w = startActive(GetParam());
    const auto expected = [&](bool language, const QString& who, bool wins, int count) {
        const QString n = QString::number(count);
        if (language) return (wins ? "Menang " : "Jumlah makan ") + who + ": " + n;
        return who + (wins ? "'s wins: " : "'s total capture: ") + n;
    };
    const auto check = [&](const QString& top, const QString& bottom) {
        const bool language = w.Melayu();
        const session::Scoreboard& score = probe->game.scoreboard();
        EXPECT_EQ(nameOf(w.computerWin), expected(language, top, true, score.computerWins));
        EXPECT_EQ(nameOf(w.humanWin), expected(language, bottom, true, score.humanWins));
        EXPECT_EQ(nameOf(w.computerTotalEat), expected(language, top, false, score.computerTotal));
        EXPECT_EQ(nameOf(w.humanTotalEat), expected(language, bottom, false, score.humanTotal));
    };
    const QString human = malay ? "Jalama" : "Human";
    check("Ambuyat", human);
    finishGame();
    const session::Scoreboard& score = probe->game.scoreboard();
    ASSERT_EQ(score.computerWins + score.humanWins, 1) << "the game had a winner";
    check("Ambuyat", human);
    EXPECT_NE(nameOf(w.computerWin), nameOf(w.humanWin));

    // Another language, then another opponent (whose score starts again), then two players.
    w.SwitchLanguage(!malay);
    check("Ambuyat", malay ? "Human" : "Jalama");
    w.SwitchLanguage(malay);
    if (w.resultWindow()) w.resultWindow()->close();
    w.Master->click();
    check("Belacan", human);
    w.DuaPemainMenu->click();
    check(malay ? "Pemain atas" : "Top player", malay ? "Pemain bawah" : "Bottom player");
    // In the demo one persona plays both sides, which the names tell apart by their half.
    w.DemoGame->click();
    ASSERT_TRUE(probe->game.demoRunning());
    const QString persona = w.computerCard->title().section(',', 0, 0);
    const QString top = malay ? ", sebelah atas" : ", top side";
    const QString bottom = malay ? ", sebelah bawah" : ", bottom side";
    const QString wins = QString::number(probe->game.scoreboard().computerWins);
    EXPECT_EQ(nameOf(w.computerWin),
              malay ? "Menang " + persona + top + ": " + wins : persona + "'s wins" + top + ": " + wins);
    EXPECT_EQ(
        nameOf(w.humanTotalEat),
        malay ? "Jumlah makan " + persona + bottom + ": " + QString::number(probe->game.scoreboard().humanTotal)
              : persona + "'s total capture" + bottom + ": " + QString::number(probe->game.scoreboard().humanTotal));
}

// ---- The buttons beside the board -----------------------------------------------------------

TEST_P(AccessNames, TabAndAnAltKeyOfTheirOwnReachYouMoveFirstAndPlayAgain) {
    const bool malay = isMalay(GetParam());
    TForm1& w = startActive(GetParam());
    // The Alt keys no other control of the window has: the menu bar's letters, the buttons'.
    const auto othersKeys = [&](QAbstractButton* mine) {
        std::set<QKeySequence> keys;
        for (QAction* action : w.menuBar()->actions()) keys.insert(QKeySequence::mnemonic(action->text()));
        for (QAbstractButton* button : w.findChildren<QAbstractButton*>()) {
            if (button == mine) continue;
            keys.insert(QKeySequence::mnemonic(button->text()));
            keys.insert(button->shortcut());
        }
        keys.erase(QKeySequence());
        return keys;
    };
    // Tab from the board stops on `button` among the window's controls.
    const auto tabReaches = [&](QWidget* button) {
        w.BoardDisplay->setFocus();
        for (int tab = 0; tab < 40; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == button) return true;
        }
        return false;
    };
    for (plat::Button* button : {w.computerPlayButton, w.mainLagiButton}) {
        SCOPED_TRACE(button->objectName().toStdString());
        const QKeySequence key = button->shortcut();
        ASSERT_FALSE(key.isEmpty());
        EXPECT_EQ(othersKeys(button).count(key), 0u) << key.toString().toStdString();
        // Its letter is one of its caption's, in the language shown.
        const QString letter = key.toString().right(1);
        EXPECT_TRUE(button->text().contains(letter, Qt::CaseInsensitive)) << button->text().toStdString();
        // Its key is told to the reader as the press's binding.
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(node->actionInterface(), nullptr);
        EXPECT_EQ(node->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                  QStringList{key.toString()});
    }
    EXPECT_EQ(w.computerPlayButton->shortcut(), QKeySequence(malay ? "Alt+D" : "Alt+F"));
    EXPECT_EQ(w.mainLagiButton->shortcut(), QKeySequence(malay ? "Alt+L" : "Alt+P"));

    EXPECT_TRUE(tabReaches(w.computerPlayButton));
    // Its Alt key plays it: the computer moves first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(w.computerPlayButton->shortcut()[0].key()), Qt::AltModifier);
    // A button's key presses it as a click of the mouse would, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe->game.record().moveCount > 0 || probe->game.computersTurn(); }))
        << "the computer did not start";
    awaitReply();
    playOutAnimation();

    finishGame();
    if (w.resultWindow()) w.resultWindow()->close();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.mainLagiButton->isVisible());
    EXPECT_TRUE(tabReaches(w.mainLagiButton));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(w.mainLagiButton->shortcut()[0].key()), Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe->game.record().moveCount == 0; }))
        << "Play Again did not start the next game";
    EXPECT_FALSE(w.modePanel->isHidden());

    // After a switch, the other language's keys.
    w.SwitchLanguage(!malay);
    EXPECT_EQ(w.computerPlayButton->shortcut(), QKeySequence(malay ? "Alt+F" : "Alt+D"));
    EXPECT_EQ(w.mainLagiButton->shortcut(), QKeySequence(malay ? "Alt+P" : "Alt+L"));
    EXPECT_EQ(othersKeys(w.mainLagiButton).count(w.mainLagiButton->shortcut()), 0u);
}

// ---- The other windows ----------------------------------------------------------------------

TEST_P(AccessNames, TheAboutBoxSaysWhatItIsAndNamesItsPicture) {
    const bool malay = isMalay(GetParam());
    TForm1& w = startActive(GetParam());
    for (const bool language : {malay, !malay}) {
        SCOPED_TRACE(language ? "Malay" : "English");
        w.SwitchLanguage(language);
        EXPECT_TRUE(whileModal([&] { w.PerihalMenu->click(); },
                               [&](QWidget* about) {
                                   EXPECT_EQ(about, probe->flashForm);
                                   EXPECT_EQ(nameOf(about), language ? "Perihal Rimbul" : "About Rimbul");
                                   EXPECT_EQ(joined(unnamedIn(about)), "");
                                   EXPECT_NE(nameOf(probe->flashForm->Image1), "Rimbul Emas")
                                       << "named in the language, not as at the question";
                               }));
    }
}

TEST_P(AccessNames, TheCreditsAreNamedAndReturnClosesThemWhereverTheFocusIs) {
    const bool malay = isMalay(GetParam());
    TForm1& w = startActive(GetParam());
    TPenyumbangForm& credits = makeCredits();
    struct Focus {
        const char* name;
        QWidget* widget;
    };
    for (const bool language : {malay, !malay}) {
        w.SwitchLanguage(language);
        QTextEdit* shownCredits = language ? credits.Credit : credits.CreditEnglish;
        for (const Focus& focus : {Focus{"button", credits.PenyumbangButton}, Focus{"credits", shownCredits}}) {
            SCOPED_TRACE(std::string(language ? "Malay, " : "English, ") + focus.name);
            bool closedByReturn = false;
            EXPECT_TRUE(whileModal([&] { w.PenyumbangMenu->click(); },
                                   [&](QWidget* modal) {
                                       ASSERT_EQ(modal, &credits);
                                       EXPECT_EQ(joined(unnamedIn(modal)), "");
                                       EXPECT_EQ(nameOf(shownCredits), language ? "Penyumbang" : "Credits");
                                       EXPECT_EQ(nameOf(credits.PaintBox1),
                                                 language ? "Lambang, sebelah kiri" : "Emblem, left side");
                                       focus.widget->setFocus();
                                       QTest::keyClick(focus.widget, Qt::Key_Return);
                                       closedByReturn = !modal->isVisible();
                                   }));
            EXPECT_TRUE(closedByReturn);
        }
    }
}

TEST_P(AccessNames, TheResultSummaryAndTheRecordWindowAreNamedThroughout) {
    const bool malay = isMalay(GetParam());
    TForm1& w = startActive(GetParam());
    w.RekodMenu->action()->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.recordWindow()));
    EXPECT_EQ(joined(unnamedIn(w.recordWindow())), "");
    finishGame();
    ASSERT_NE(w.resultWindow(), nullptr);
    ASSERT_TRUE(w.resultWindow()->isVisible());
    for (const bool language : {malay, !malay}) {
        SCOPED_TRACE(language ? "Malay" : "English");
        w.SwitchLanguage(language);
        EXPECT_EQ(joined(unnamedIn(w.resultWindow())), "");
        EXPECT_EQ(joined(unnamedIn(w.recordWindow())), "");
    }
    w.recordWindow()->close();
}

TEST_P(AccessNames, TheQuestionBeforeTheCardsAreLostIsTitledRimbulAndNamed) {
    const bool malay = isMalay(GetParam());
    TForm1& w = startActive(GetParam());
    finishGame();
    if (w.resultWindow()) w.resultWindow()->close();
    probe->questionAnswer = nullptr;  // the real box
    EXPECT_TRUE(whileModal([&] { w.Master->click(); },
                           [&](QWidget* modal) {
                               auto* box = qobject_cast<QMessageBox*>(modal);
                               ASSERT_NE(box, nullptr);
                               EXPECT_EQ(box->windowTitle(), "Rimbul");
                               EXPECT_EQ(joined(unnamedIn(box)), "");
                               auto* cancel = box->findChild<QPushButton*>("cancelButton");
                               ASSERT_NE(cancel, nullptr);
                               EXPECT_EQ(cancel->text().remove('&'), malay ? "Batal" : "Cancel");
                               cancel->click();
                           }));
    EXPECT_EQ(probe->game.opponentLevel(), 1) << "cancelled: Ambuyat stays";
}

TEST_P(AccessNames, TheTeachersWordsAreNamedInTheLanguage) {
    const bool malay = isMalay(GetParam());
    TForm1& w = startActive(GetParam());
    TCikgu teacher;
    w.AttachTeacher(&teacher);
    for (const bool language : {malay, !malay}) {
        SCOPED_TRACE(language ? "Malay" : "English");
        w.SwitchLanguage(language);
        EXPECT_EQ(nameOf(teacher.CikguSays), language ? "Kata cikgu" : "The teacher's words");
        EXPECT_EQ(joined(unnamedIn(&teacher)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Window, AccessNames, ::testing::Values(Answer::English, Answer::Malay),
                         [](const ::testing::TestParamInfo<Answer>& info) { return answerName(info.param); });

// The language question, before any language is chosen: named in the one offered first,
// asked in both.
class TheLanguageQuestion : public ::testing::TestWithParam<bool> {};

TEST_P(TheLanguageQuestion, IsNamedInTheLanguageOfferedFirstAndAsksInBoth) {
    const bool malayFirst = GetParam();
    TFlashForm question(nullptr);
    question.offerFirst(malayFirst);
    question.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&question);
    EXPECT_EQ(node->role(), QAccessible::Dialog);
    EXPECT_EQ(node->text(QAccessible::Name), malayFirst ? "Pilih bahasa" : "Choose a language");
    const QString asked = node->text(QAccessible::Description);
    for (const char* words : {"Pilih bahasa", "Choose a language", "Melayu Brunei", "English"}) {
        EXPECT_TRUE(asked.contains(words)) << asked.toStdString() << " lacks " << words;
    }
    EXPECT_EQ(joined(unnamedIn(&question)), "");
}

INSTANTIATE_TEST_SUITE_P(Window, TheLanguageQuestion, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "MalayFirst" : "EnglishFirst");
                         });

// The real boxes, with the hook out of the way: titled with the game's name, every button named.
class TheBoxes : public WindowTest, public ::testing::WithParamInterface<plat::BoxKind> {};

TEST_P(TheBoxes, AreTitledRimbulAndNamed) {
    start(Answer::English);
    plat::setBoxHook(nullptr);
    bool seen = false;
    QTimer::singleShot(0, form.get(), [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle(), "Rimbul");
        EXPECT_EQ(joined(unnamedIn(box)), "");
        box->button(QMessageBox::Ok)->click();
    });
    if (GetParam() == plat::BoxKind::Error) {
        plat::showErrorBox("The file cannot be read.");
    } else {
        plat::showMessage("The manual is here.");
    }
    EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(Window, TheBoxes, ::testing::Values(plat::BoxKind::Message, plat::BoxKind::Error),
                         [](const ::testing::TestParamInfo<plat::BoxKind>& info) {
                             return std::string(info.param == plat::BoxKind::Error ? "Error" : "Message");
                         });

}  // namespace
}  // namespace windowtest
