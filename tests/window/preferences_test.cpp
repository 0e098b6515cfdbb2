// The settings remembered between starts on the real window, in a settings file of the test's
// own: every choice made through the menus and controls read back by the next window, a
// malformed or unreadable file taken as the defaults, the language question offering the last
// language; the language switched from the menu in both directions, every text then as a
// window started in that language shows it; the demo held and let go with its key.
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include <cstring>

#include <map>

#include "guidance/penyumbang.h"
#include "guidance/teacher.h"
#include "tests/window/play_fixture.h"
#include "window/recordform.h"
#include "window/settings.h"

namespace windowtest {
namespace {

class Remembered : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        ASSERT_TRUE(scratch.isValid());
        settingsFile = scratch.filePath("rimbul.conf");
        // Two themes beside the program, so that a theme other than the built-in one can be
        // chosen and found again.
        const QString themes = folder.path() + "/Themes";
        ASSERT_TRUE(QDir().mkpath(themes));
        for (const char* name : {"Alpha", "Beta"}) {
            QImage board(100, 100, QImage::Format_RGB32);
            board.fill(QColor(90, 60, 30));
            ASSERT_TRUE(board.save(themes + "/board_" + name + ".bmp", "BMP"));
            QImage pieces(58, 290, QImage::Format_RGB32);
            pieces.fill(QColor(200, 0, 0));
            ASSERT_TRUE(pieces.save(themes + "/pieces_" + name + ".bmp", "BMP"));
            QFile file(themes + "/" + name + ".rbp");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QString("%1 ms\r\n%1 en\r\npieces_%1.bmp\r\nboard_%1.bmp\r\n").arg(name).toLatin1());
        }
    }

    // The window closed and another started, as the program is started again.
    TForm1& startAgain(Answer answer) {
        probe.reset();
        form.reset();
        return start(answer);
    }

    void writeSettings(const QByteArray& contents) {
        QFile file(settingsFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    void clickRow(int row) {
        plat::ListBox* list = form->corakListBox;
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    static int checkedItem(plat::MenuItem* submenu) {
        for (int i = 0; i < submenu->count(); ++i) {
            if (submenu->item(i)->checked()) return i;
        }
        return -1;
    }

    // As a window started without settings has them, in the language answered.
    void expectDefaults(TForm1& w, bool malay = true) {
        prefs::Preferences defaults;
        defaults.melayu = malay;
        EXPECT_EQ(w.Preferences(), defaults);
        EXPECT_EQ(probe->melayu, malay);
        EXPECT_EQ(probe->game.opponentLevel(), 1);
        EXPECT_FALSE(probe->game.twoPlayers());
        EXPECT_EQ(probe->game.rules(), otak::Rules{});
        EXPECT_TRUE(w.RimbulEmas->isChecked());
        EXPECT_TRUE(w.mainSorongButton->isChecked());
        EXPECT_EQ(probe->game.corakIndex(), 0);
        EXPECT_EQ(checkedItem(w.BoardTheme), 0) << "the built-in theme";
        EXPECT_EQ(checkedItem(w.PieceTheme), 0);
        EXPECT_EQ(probe->game.pace(), session::Pace::Normal);
        EXPECT_TRUE(w.LajuBiasa->checked());
    }

    QTemporaryDir scratch;
};

// ---- Read back at the next start ------------------------------------------------------------

TEST_F(Remembered, EveryChoiceMadeThroughTheMenusIsTheNextStartsToo) {
    TForm1& w = start(Answer::English);
    expectDefaults(w, false);
    w.GrandMaster->action()->trigger();
    click(w.RimbulAsli);
    click(w.mainLompatButton);
    clickRow(6);
    w.BoardTheme->item(1)->action()->trigger();  // Alpha's board and pieces
    w.PieceTheme->item(2)->action()->trigger();  // then Beta's pieces
    w.LajuLebih->action()->trigger();
    w.BahasaMelayu->action()->trigger();
    ASSERT_TRUE(probe->melayu);

    // Return takes the language offered first: the one chosen last.
    TForm1& again = startAgain(Answer::Return);
    EXPECT_TRUE(probe->melayu);
    EXPECT_EQ(again.NewGame->caption(), "Main Baru");
    EXPECT_EQ(probe->game.opponentLevel(), 3);
    EXPECT_EQ(again.MainBaruMenu->caption(), "Main Baru Lawan Cincaluk") << "Ctrl+N's item names it";
    EXPECT_EQ(again.computerPlayButton->text(), "Cincaluk, Main Tah Dulu");
    EXPECT_EQ(probe->game.rules().openingRule, 1);
    EXPECT_EQ(probe->game.rules().kasJump, 1);
    EXPECT_TRUE(again.RimbulAsli->isChecked());
    EXPECT_TRUE(again.mainLompatButton->isChecked());
    EXPECT_EQ(probe->game.corakIndex(), 6);
    EXPECT_EQ(again.corakListBox->itemIndex(), 6);
    EXPECT_EQ(again.windowTitle(), "Rimbul Emas: " + QString::fromLatin1(otak::patternTable[6].name));
    EXPECT_EQ(checkedItem(again.BoardTheme), 1);
    EXPECT_EQ(checkedItem(again.PieceTheme), 2);
    EXPECT_EQ(probe->themeBoardPaths.size(), 2);
    EXPECT_EQ(probe->game.pace(), session::Pace::Faster);
    EXPECT_TRUE(again.LajuLebih->checked());
    EXPECT_FALSE(again.LajuBiasa->checked());
    EXPECT_EQ(probe->game.stage(), otak::OpeningFirst) << "a new game, as at every start";

    // Two players and the instant pace, and English again.
    again.DuaPemainMenu->action()->trigger();
    again.LajuSerta->action()->trigger();
    again.BahasaEnglish->action()->trigger();
    startAgain(Answer::Return);
    EXPECT_FALSE(probe->melayu);
    EXPECT_TRUE(probe->game.twoPlayers());
    EXPECT_EQ(form->MainBaruMenu->caption(), "New Game for Two Players");
    EXPECT_EQ(probe->game.pace(), session::Pace::Instant);
}

// What the demo chose for itself (its kas mode, its patterns, its themes) is not the player's.
TEST_F(Remembered, TheDemosOwnChoicesAreNotRemembered) {
    TForm1& w = start(Answer::English);
    w.DemoGame->action()->trigger();
    probe->inGame.gameBoard.rules.kasJump = 1;
    probe->inGame.corakIndex = 9;
    w.StartGame(false);
    w.permataMenuClick(nullptr);  // the demo's next board theme
    click(w.mainLompatButton);    // undone during the demo
    clickRow(4);                  // starts the demo's own pattern again
    prefs::Preferences english;
    english.melayu = false;
    EXPECT_EQ(w.Preferences(), english) << "only the language was the player's";
    startAgain(Answer::Return);
    EXPECT_FALSE(probe->melayu);
    EXPECT_EQ(probe->game.rules(), otak::Rules{});
    EXPECT_EQ(probe->game.corakIndex(), 0);
    EXPECT_EQ(checkedItem(form->BoardTheme), 0);
}

// ---- Files that cannot be used -----------------------------------------------------------

struct BadFile {
    const char* name;
    const char* contents;  // nullptr: a folder stands where the file would
};

class UnusableSettings : public Remembered, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnusableSettings, GiveTheDefaultsAndTheNextChoiceIsKeptAgain) {
    const BadFile c = GetParam();
    if (c.contents) {
        writeSettings(QByteArray(c.contents, qsizetype(std::strlen(c.contents))));
    } else {
        ASSERT_TRUE(QDir().mkpath(settingsFile));
    }
    TForm1& w = start(Answer::Return);
    expectDefaults(w);
    EXPECT_EQ(prefs::load(settingsFile), prefs::Preferences{});

    w.Cakoi->action()->trigger();
    w.LajuSerta->action()->trigger();
    startAgain(Answer::Return);
    if (!c.contents) {
        // Nothing can be written there: the program goes on with the defaults, every time.
        expectDefaults(*form);
        return;
    }
    EXPECT_EQ(probe->game.opponentLevel(), 0) << "the file is written whole again";
    EXPECT_EQ(probe->game.pace(), session::Pace::Instant);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableSettings,
    ::testing::Values(BadFile{"Empty", ""}, BadFile{"NotText", "\x01\x02\xff\xfe[[[=\x80\n\n=="},
                      BadFile{"UnclosedSection", "[General\nopponent=Cincaluk\npace=instant\n"},
                      BadFile{"ValuesNoneOfOurs",
                              "[General]\nlanguage=fr\nopponent=Nobody\nopening-rule=7\nkas-selection=-1\n"
                              "pattern=-4\nboard-theme=../../etc/passwd\npiece-theme=/etc/passwd\npace=warp\n"
                              "show-coordinates=perhaps\n"},
                      BadFile{"PatternPastTheList", "[General]\npattern=999\n"},
                      BadFile{"ThemeGone", "[General]\nboard-theme=board_Gamma.bmp\npiece-theme=pieces_Gamma.bmp\n"},
                      BadFile{"Folder", nullptr}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// ---- The language question ----------------------------------------------------------------

struct Offered {
    const char* name;
    const char* stored;  // the settings file's language, or nullptr for none
    bool malayFirst;
};

class LanguageOffered : public Remembered, public ::testing::WithParamInterface<Offered> {};

TEST_P(LanguageOffered, OffersTheLastLanguageFirstAndSaysWhatItAsks) {
    const Offered c = GetParam();
    if (c.stored) writeSettings(QByteArray("[General]\nlanguage=") + c.stored + "\n");
    QString title, question, focused;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TFlashForm*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        ASSERT_NE(box->Question, nullptr);
        EXPECT_TRUE(box->Question->isVisible());
        for (QLabel* line : box->Question->findChildren<QLabel*>()) question += line->text() + "|";
        if (QWidget* focus = focusOf(box)) focused = focus->objectName();
    });
    start(Answer::Return);
    EXPECT_EQ(title.toStdString(), "Rimbul \u2014 Pilih bahasa / Choose a language");
    EXPECT_EQ(question, "Pilih bahasa:|Choose a language:|");
    EXPECT_EQ(focused, c.malayFirst ? "BruneiButton" : "EnglishButton");
    EXPECT_EQ(probe->melayu, c.malayFirst) << "Return takes the language offered first";
    EXPECT_TRUE(probe->flashForm->Question->isHidden()) << "the splash and the about box ask nothing";
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageOffered,
                         ::testing::Values(Offered{"NoneYet", nullptr, true}, Offered{"English", "en", false},
                                           Offered{"Malay", "ms", true}),
                         [](const ::testing::TestParamInfo<Offered>& info) { return std::string(info.param.name); });

// ---- The language switched from the menu ------------------------------------------------------

// Every text a person reads on a window and its menus, by where it stands: each menu item's
// caption as the menu shows it (mnemonic marked) and its tool tip, each label's, button's and
// frame's text and tool tip, the window's title and the status line.
using Texts = std::map<std::string, std::string>;

void menuTexts(plat::MenuItem* item, const std::string& path, Texts& out) {
    out["menu " + path] = item->action()->text().toStdString() + " | " + item->action()->toolTip().toStdString() +
                          (item->action()->isEnabled() ? "" : " (off)");
    for (int i = 0; i < item->count(); ++i) menuTexts(item->item(i), path + "/" + std::to_string(i), out);
}

Texts textsOf(QWidget& window) {
    Texts out;
    out["title"] = window.windowTitle().toStdString();
    int n = 0;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // What is hidden is composed again before it is shown.
        if (!widget->isVisibleTo(&window)) continue;
        const std::string at = std::string(widget->metaObject()->className()) + " " +
                               widget->objectName().toStdString() + " #" + std::to_string(n++);
        std::string text;
        if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text().toStdString();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text().toStdString();
        if (auto* frame = qobject_cast<QGroupBox*>(widget)) text = frame->title().toStdString();
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) text = edit->toPlainText().toStdString();
        if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
            for (int c = 0; c < tree->columnCount(); ++c) text += tree->headerItem()->text(c).toStdString() + "|";
            for (int r = 0; r < tree->topLevelItemCount(); ++r) {
                for (int c = 0; c < tree->columnCount(); ++c)
                    text += tree->topLevelItem(r)->text(c).toStdString() + "|";
            }
        }
        out[at] = text + " | " + widget->toolTip().toStdString();
    }
    return out;
}

Texts everyText(TForm1& w) {
    Texts out = textsOf(w);
    for (int i = 0; i < w.MainMenu->count(); ++i) menuTexts(w.MainMenu->item(i), std::to_string(i), out);
    for (const auto& [at, text] : textsOf(*w.recordWindow())) out["record " + at] = text;
    return out;
}

// The differences between two sets of texts, one a line.
std::string differences(const Texts& got, const Texts& want) {
    std::string out;
    for (const auto& [at, text] : want) {
        const auto found = got.find(at);
        if (found == got.end()) {
            out += "missing " + at + "\n";
        } else if (found->second != text) {
            out += at + ": \"" + found->second + "\" where a window started so says \"" + text + "\"\n";
        }
    }
    for (const auto& [at, text] : got) {
        if (!want.count(at)) out += "extra " + at + "\n";
    }
    return out;
}

class LanguageSwitch : public Remembered {
protected:
    // A window of its own, started in `answer`'s language, with a teacher shown.
    struct Other {
        std::unique_ptr<TForm1> form;
        std::unique_ptr<TCikgu> teacher;
    };
    Other startOther(Answer answer) {
        answerLanguageWindow(answer);
        Other other{std::make_unique<TForm1>(), std::make_unique<TCikgu>()};
        other.form->AttachTeacher(other.teacher.get());
        other.form->show();
        other.form->JumpaCikgu->action()->trigger();
        TForm1Probe(*other.form).cikguRefresh();
        return other;
    }
};

TEST_F(LanguageSwitch, EveryTextFollowsInBothDirectionsAsAWindowStartedInThatLanguageHasIt) {
    TForm1& w = start(Answer::English);
    TCikgu teacher;
    w.AttachTeacher(&teacher);
    w.JumpaCikgu->action()->trigger();
    w.RekodMenu->action()->trigger();
    for (Answer answer : {Answer::Malay, Answer::English}) {
        const bool malay = answer == Answer::Malay;
        (malay ? w.BahasaMelayu : w.BahasaEnglish)->action()->trigger();
        ASSERT_EQ(probe->melayu, malay);
        EXPECT_TRUE((malay ? w.BahasaMelayu : w.BahasaEnglish)->checked());
        EXPECT_FALSE((malay ? w.BahasaEnglish : w.BahasaMelayu)->checked());

        Other fresh = startOther(answer);
        fresh.form->RekodMenu->action()->trigger();
        const std::string name = answerName(answer);
        probe->cikguRefresh();
        EXPECT_EQ(differences(everyText(w), everyText(*fresh.form)), "") << "switched to " << name;
        EXPECT_EQ(w.statusLine->text(), fresh.form->statusLine->text());
        EXPECT_EQ(teacher.windowTitle(), fresh.teacher->windowTitle()) << name;
        EXPECT_EQ(teacher.CikguSays->toPlainText(), fresh.teacher->CikguSays->toPlainText()) << name;
        EXPECT_EQ(probe->flashForm->EnglishButton->text(), malay ? "Bah" : "OK") << "the about box's button";
    }
}

// The texts the game composes as it goes follow at once: the players' names, the score and the
// undo note, in a game under way.
TEST_F(LanguageSwitch, AGameUnderWayIsToldInTheNewLanguage) {
    TForm1& w = startPlaying(Answer::Malay);
    w.GrandMaster->action()->trigger();
    // The openings, then the player's kas selection taken back.
    playHumanMove(0);
    playOutAnimation();
    playHumanMove(0);
    click(w.sintakButton);
    ASSERT_EQ(board()[otak::stage], otak::KasSelectFirst);
    EXPECT_EQ(w.SintakNote->text(), "Sudah 1 kali");
    w.BahasaEnglish->action()->trigger();
    EXPECT_EQ(w.SintakNote->text(), "Number of undos: 1");
    EXPECT_EQ(w.computerCard->title(), "Cincaluk");
    EXPECT_EQ(w.humanCard->title(), "Human");
    EXPECT_EQ(w.computerWin->text(), "Win: 0");
    EXPECT_EQ(w.humanTotalEat->text(), "Total Capture: 0");
    EXPECT_EQ(w.statusLine->text().toStdString(),
              "Your turn: drag one of your pieces sideways into your empty column; it becomes your kas.");
    w.BahasaMelayu->action()->trigger();
    EXPECT_EQ(w.humanCard->title(), "Jalama");
    EXPECT_EQ(w.computerTotalEat->text(), "Jumlah Makan: 0");
    EXPECT_EQ(w.statusLine->text().toStdString(),
              "Giliran anda: heret satu buah anda ke tepi masuk lorong kosong anda; buah atu jadi kas anda.");
}

// The credits box, opened after each switch, is in the language of the moment.
TEST_F(LanguageSwitch, TheCreditsAreShownInTheLanguageOfTheMoment) {
    TForm1& w = start(Answer::Malay);
    TPenyumbangForm& box = makeCredits();
    for (Answer answer : {Answer::English, Answer::Malay}) {
        const bool malay = answer == Answer::Malay;
        (malay ? w.BahasaMelayu : w.BahasaEnglish)->action()->trigger();
        QString button;
        bool malayShown = false, englishShown = false;
        QTimer::singleShot(0, [&] {
            button = box.PenyumbangButton->text();
            malayShown = box.Credit->isVisible();
            englishShown = box.CreditEnglish->isVisible();
            box.close();
        });
        w.PenyumbangMenu->action()->trigger();
        EXPECT_EQ(button, malay ? "Bah" : "OK") << answerName(answer);
        EXPECT_EQ(malayShown, malay);
        EXPECT_EQ(englishShown, !malay);
    }
}

// ---- The demo held and let go -----------------------------------------------------------------

struct PauseCase {
    Answer language;
    const char* paused;  // how the status line starts while the demo is held
};

class DemoPaused : public Remembered, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(DemoPaused, ByItsKeyHoldsTheDemoAndSaysSoUntilTheKeyAgain) {
    TForm1& w = startPlaying(GetParam().language);
    EXPECT_FALSE(w.JedaMenu->enabled()) << "no demo to pause";
    w.DemoGame->action()->trigger();
    EXPECT_TRUE(w.JedaMenu->enabled());
    for (int steps = 0; probe->inGame.animPhase != session::Gliding; ++steps) {
        ASSERT_LT(steps, 200) << "the demo never moved";
        step(100);
    }
    QTest::keyClick(&w, Qt::Key_P);
    ASSERT_TRUE(probe->game.demoPaused());
    EXPECT_TRUE(w.JedaMenu->checked());
    EXPECT_EQ(w.statusLine->text().left(int(std::strlen(GetParam().paused))), GetParam().paused);
    const otak::BoardState held = board();
    const int moves = probe->game.record().moveCount;
    for (int k = 0; k < 30; ++k) step(1000);
    EXPECT_EQ(board(), held) << "half a minute held";
    EXPECT_EQ(probe->inGame.animPhase, session::Gliding);
    EXPECT_EQ(probe->game.record().moveCount, moves);

    QTest::keyClick(&w, Qt::Key_P);
    EXPECT_FALSE(probe->game.demoPaused());
    EXPECT_FALSE(w.JedaMenu->checked());
    EXPECT_NE(w.statusLine->text().left(int(std::strlen(GetParam().paused))), GetParam().paused);
    for (int steps = 0; probe->game.record().moveCount == moves; ++steps) {
        ASSERT_LT(steps, 100) << "the demo never went on";
        step(100);
    }
    w.Cakoi->action()->trigger();
    EXPECT_FALSE(w.JedaMenu->enabled()) << "the demo is over";
}

INSTANTIATE_TEST_SUITE_P(Languages, DemoPaused,
                         ::testing::Values(PauseCase{Answer::English, "Demo paused, press P to go on: "},
                                           PauseCase{Answer::Malay, "Ala dijeda, tekan P untuk menyambung: "}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) {
                             return answerName(info.param.language);
                         });

}  // namespace
}  // namespace windowtest
