// Start-up of the main window: the language question, the captions of both languages, the
// layout for small and large screens, the pattern list, the manual item, the splash time,
// and the windows shown through the Help menu.
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <functional>

#include "guidance/penyumbang.h"
#include "render/sprites.h"
#include "tests/window/window_fixture.h"

namespace windowtest {
namespace {

// ---- Language question --------------------------------------------------------------

struct LanguageCase {
    // The way the question is answered; start() takes it, and its name becomes the test's suffix.
    Answer answer;
    bool melayu;
    // The caption EnglishButton carries once the question is answered. The same button later
    // closes the about box, so it takes the closing word of the chosen language: "Bah" or "OK".
    const char* closeButton;
};

class LanguageQuestion : public WindowTest, public ::testing::WithParamInterface<LanguageCase> {};

// Checks what the answer leaves behind: the language flag, the reworded close button, and both
// buttons hidden. The About tests below rely on the same button being shown again by the about box
// alone.
TEST_P(LanguageQuestion, OnlyMelayuBruneiMeansMalay) {
    TForm1& w = start(GetParam().answer);
    EXPECT_EQ(probe->melayu, GetParam().melayu);
    EXPECT_EQ(probe->flashForm->EnglishButton->text(), GetParam().closeButton);
    EXPECT_TRUE(probe->flashForm->BruneiButton->isHidden());
    EXPECT_TRUE(probe->flashForm->EnglishButton->isHidden());
    EXPECT_FALSE(probe->flashForm->isVisible()) << "the splash is hidden at the end of the start-up";
    // One translated caption stands for the rest here; the Captions tests go through the whole
    // table.
    EXPECT_EQ(w.NewGame->caption(), GetParam().melayu ? "Main Baru" : "New Game");
}

// Return by itself counts as Malay, while Tab and then Return gives English, so the focus order of
// the two buttons matters. Leaving the question by Escape or by the close box also falls to
// English.
INSTANTIATE_TEST_SUITE_P(
    Window, LanguageQuestion,
    ::testing::Values(LanguageCase{Answer::Malay, true, "Bah"}, LanguageCase{Answer::English, false, "OK"},
                      LanguageCase{Answer::Escape, false, "OK"}, LanguageCase{Answer::CloseBox, false, "OK"},
                      LanguageCase{Answer::Return, true, "Bah"}, LanguageCase{Answer::TabReturn, false, "OK"}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return answerName(info.param.answer); });

// Pins the state that the other tests start from. A change to the defaults of the start-up shows
// here first, before it upsets tests that set up their own positions on top of it.
TEST_F(WindowTest, StartUpEndsWithTheFirstGameAgainstAmbuyatOnTheBuiltInTheme) {
    TForm1& w = start(Answer::Malay);
    EXPECT_EQ(probe->game.level(), 1);
    EXPECT_EQ(std::string(session::personaName(probe->game.opponentLevel())), "Ambuyat");
    EXPECT_FALSE(probe->inGame.demoRunning);
    EXPECT_EQ(probe->inGame.corakIndex, 0);
    ASSERT_TRUE(probe->inGame.started);
    // Compares addresses, not contents: the window must work on the game's own position. With a
    // copy, a board changed through the window would no longer be the board the game plays on.
    EXPECT_EQ(&probe->inGame.gameBoard, &probe->game.position());
    EXPECT_EQ(board()[otak::stage], otak::OpeningFirst);
    EXPECT_EQ(w.windowTitle(), "Rimbul Emas: Awan Mengandung Hujan");
    // The two side panels share one rectangle (see Layout), so before the first game is begun the
    // mode panel must be the one showing.
    EXPECT_TRUE(w.scorePanel->isHidden());
    EXPECT_FALSE(w.modePanel->isHidden());
    EXPECT_EQ(w.computerPlayButton->text(), "Ambuyat, Main Tah Dulu");
    EXPECT_EQ(w.humanCard->title(), "Jalama");
    EXPECT_TRUE(w.BoardTheme->item(0)->checked());
    EXPECT_TRUE(w.PieceTheme->item(0)->checked());
    EXPECT_TRUE(w.Timer->enabled());
    EXPECT_EQ(w.Timer->interval(), 50);
    EXPECT_FALSE(probe->fullRedraw) << "the built-in theme was painted";
    EXPECT_TRUE(probe->spriteSheet.useAlphaBlend()) << "the built-in piece sheet is a wide one";
}

// ---- Captions -----------------------------------------------------------------------

struct Caption {
    // Used in failure messages, to tell which row of the table went wrong.
    const char* control;
    // A function rather than a stored string, because the text sits behind different calls:
    // caption() for menu items, title() for group boxes, text() for labels and buttons.
    std::function<QString(TForm1&)> read;
    const char* malay;
    const char* english;
};

QString title(QGroupBox* box) { return box->title(); }

// The rows capture nothing and take the window as an argument, so one table, built on the first
// call, serves windows started in either language.
const std::vector<Caption>& captions() {
    static const std::vector<Caption> table = {
        {"NewGame", [](TForm1& w) { return w.NewGame->caption(); }, "Main Baru", "New Game"},
        {"Cakoi", [](TForm1& w) { return w.Cakoi->caption(); }, "Lawan Cakoi", "Against Cakoi"},
        {"Novice", [](TForm1& w) { return w.Novice->caption(); }, "Lawan Ambuyat", "Against Ambuyat"},
        {"Master", [](TForm1& w) { return w.Master->caption(); }, "Lawan Belacan", "Against Belacan"},
        {"GrandMaster", [](TForm1& w) { return w.GrandMaster->caption(); }, "Lawan Cincaluk", "Against Cincaluk"},
        {"DemoGame", [](TForm1& w) { return w.DemoGame->caption(); }, "Ala", "Demo"},
        {"NewTheme", [](TForm1& w) { return w.NewTheme->caption(); }, "Reka Bentuk", "Theme"},
        {"BoardTheme", [](TForm1& w) { return w.BoardTheme->caption(); }, "Papan dan Buah", "Board and Pieces"},
        {"PieceTheme", [](TForm1& w) { return w.PieceTheme->caption(); }, "Buah", "Pieces"},
        {"HelpMenu", [](TForm1& w) { return w.HelpMenu->caption(); }, "Bantu", "Help"},
        {"JumpaCikgu", [](TForm1& w) { return w.JumpaCikgu->caption(); }, "Tunjuk Ajar Semasa Main", "Guided Play"},
        {"PerihalMenu", [](TForm1& w) { return w.PerihalMenu->caption(); }, "Perihal", "About"},
        {"PenyumbangMenu", [](TForm1& w) { return w.PenyumbangMenu->caption(); }, "Penyumbang", "Credit"},
        {"ReadPDF", [](TForm1& w) { return w.ReadPDF->caption(); }, "Cara Main", "How To Play"},
        {"GerakAwalBox", [](TForm1& w) { return title(w.GerakAwalBox); }, "Gerak Awal", "First Move"},
        {"RimbulAsli", [](TForm1& w) { return w.RimbulAsli->text(); }, "Rimbul Asli", "Original Rimbul"},
        {"pilihKasKad", [](TForm1& w) { return title(w.pilihKasKad); }, "Cara Pilih Kas", "Kas Selection"},
        {"mainSorongButton", [](TForm1& w) { return w.mainSorongButton->text(); }, "Main Sorong", "Sliding Play"},
        {"mainLompatButton", [](TForm1& w) { return w.mainLompatButton->text(); }, "Main Lompat", "Jumping Play"},
        {"CorakLabel", [](TForm1& w) { return w.CorakLabel->text(); }, "Corak", "Pattern"},
        {"gameCard", [](TForm1& w) { return title(w.gameCard); }, "Permainan sekarang", "This Round"},
        {"sintakButton", [](TForm1& w) { return w.sintakButton->text(); }, "Sintak", "Undo"},
        {"mainLagiButton", [](TForm1& w) { return w.mainLagiButton->text(); }, "Main Lagi", "Play Again"},
        // The same in both languages.
        {"RimbulEmas", [](TForm1& w) { return w.RimbulEmas->text(); }, "Rimbul Emas", "Rimbul Emas"},
        {"BetaSticker", [](TForm1& w) { return w.BetaSticker->caption(); }, "Beta Version 8", "Beta Version 8"},
        {"Label1", [](TForm1& w) { return TForm1Probe(w).flashForm->Label1->text(); }, "Version 1.8", "Version 1.8"},
    };
    return table;
}

// Guards the table itself and needs no window: of its 26 rows the last three read alike in both
// languages, which leaves 23. A translation pasted over with the other language's text lowers the
// count.
TEST(Captions, TwentyThreeChangeWithTheLanguage) {
    int changing = 0;
    // Turning one side into std::string makes this a comparison of characters; two const char*
    // would be compared by address. Each true adds 1.
    for (const Caption& c : captions()) changing += std::string(c.malay) != c.english;
    EXPECT_EQ(changing, 23);
}

TEST_F(WindowTest, AllCaptionsInMalay) {
    TForm1& w = start(Answer::Malay);
    for (const Caption& c : captions()) EXPECT_EQ(c.read(w).toStdString(), c.malay) << c.control;
}

// Besides the table, this reads the menu bar's own actions, since a caption could be right on the
// item and still not reach the bar.
TEST_F(WindowTest, AllCaptionsInEnglish) {
    TForm1& w = start(Answer::English);
    for (const Caption& c : captions()) EXPECT_EQ(c.read(w).toStdString(), c.english) << c.control;
    // The menus show the captions, not just the items (a mnemonic's mark underlines a letter).
    QStringList bar;
    for (QAction* action : w.menuBar()->actions()) bar << action->text().remove('&');
    EXPECT_EQ(bar, (QStringList{"New Game", "Theme", "Help"}));
}

// ---- Layout -------------------------------------------------------------------------

struct LayoutCase {
    // The input of the case; the fields after it are the pixel sizes expected from it.
    int screenHeight;
    int cellSize;
    // Side of the square board, twelve cells and one closing pixel: 12 * 40 + 1 = 481, and 12 * 44
    // + 1 = 529.
    int board;
    // In both cases 211 less than the board's side: 481 - 211 = 270 and 529 - 211 = 318, so the
    // pattern list takes up the growth of the panel.
    int listHeight;
    // In both cases 30 above the board's lower edge: 481 - 30 = 451 and 529 - 30 = 499.
    int buttonTop;
    // The board and the 209 pixels of the side panel: 481 + 209 = 690 and 529 + 209 = 738.
    int clientWidth;
};

class Layout : public WindowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, FollowsTheScreensHeight) {
    const LayoutCase& c = GetParam();
    // Has to come before start(), because the sizes are settled during the start-up.
    plat::setScreenHeightForTesting(c.screenHeight);
    TForm1& w = start();
    EXPECT_EQ(probe->inGame.cellSize, c.cellSize);
    EXPECT_EQ(w.BoardDisplay->geometry(), QRect(0, 0, c.board, c.board));
    // Both panels are expected in the very same place, so they are meant to be shown in turn. The
    // casts give the braced list a single element type.
    for (QWidget* panel : {static_cast<QWidget*>(w.scorePanel), static_cast<QWidget*>(w.modePanel)}) {
        EXPECT_EQ(panel->geometry(), QRect(c.board, 0, 209, c.board)) << panel->objectName().toStdString();
    }
    EXPECT_EQ(w.corakListBox->geometry(), QRect(8, 176, 193, c.listHeight));
    EXPECT_EQ(w.computerPlayButton->geometry(), QRect(32, c.buttonTop, 153, 25));
    // The memo begins where the client area ends, at 481 + 209 = 690 for the small board, so it
    // lies outside the visible width as well as being hidden.
    EXPECT_EQ(w.Memo->geometry(), QRect(c.board + 209, 0, 200, c.board));
    EXPECT_TRUE(w.Memo->isHidden());
    EXPECT_EQ(w.client->size(), QSize(c.clientWidth, c.board));
    // The bitmaps must match the board's side exactly; one left at another cell size would not
    // cover the board or would reach past it.
    EXPECT_EQ(probe->boardBitmap.size(), QSize(c.board, c.board));
    EXPECT_EQ(probe->frontBitmap.size(), QSize(c.board, c.board));
    EXPECT_EQ(probe->spriteSheet.backgroundBitmap().size(), QSize(c.board, c.board));
    // The mask sheet measures the same in both cases: it does not follow the cell size as the
    // bitmaps above do.
    EXPECT_EQ(probe->spriteSheet.maskSheet().size(), QSize(58, 290));
    // A fixed window: it cannot be resized.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.BoardDisplay->cursor().shape(), Qt::PointingHandCursor);
}

// The two heights lie on either side of the limit: at 571 the cells are 40 pixels, and one pixel
// more brings them to 44.
INSTANTIATE_TEST_SUITE_P(Window, Layout,
                         ::testing::Values(LayoutCase{571, 40, 481, 270, 451, 690},
                                           LayoutCase{572, 44, 529, 318, 499, 738}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             return "Screen" + std::to_string(info.param.screenHeight);
                         });

// ---- Pattern list, manual, splash ---------------------------------------------------

TEST_F(WindowTest, PatternListNumbersTheCatalogueFromOne) {
    TForm1& w = start();
    // Stops the test on a wrong count, since the loop below asks the list for each index of the
    // catalogue.
    ASSERT_EQ(w.corakListBox->count(), otak::kPatternCount);
    EXPECT_EQ(w.corakListBox->item(0)->text(), "1 Awan Mengandung Hujan");
    for (int i = 0; i < otak::kPatternCount; ++i) {
        EXPECT_EQ(w.corakListBox->item(i)->text(),
                  QString::number(i + 1) + " " + QString::fromLatin1(otak::patternTable[i].name));
    }
    EXPECT_EQ(w.corakListBox->itemIndex(), -1) << "no selection until the user picks a pattern";
    EXPECT_TRUE(w.BetaSticker->isHidden());
    // Row height taken as the distance between the tops of two neighbouring rows, which stays the
    // same wherever the list is scrolled to.
    EXPECT_EQ(w.corakListBox->visualItemRect(w.corakListBox->item(1)).top() -
                  w.corakListBox->visualItemRect(w.corakListBox->item(0)).top(),
              13);
}

struct ManualCase {
    Answer answer;
    // The file put into the folder before the start, if the case has one.
    const char* presentFile;
    bool enabled;
};

class ManualItem : public WindowTest, public ::testing::WithParamInterface<ManualCase> {};

TEST_P(ManualItem, IsDisabledWhenTheManualOfTheLanguageIsMissing) {
    // The file must exist before start(), as the item's state is checked right after it. Opening
    // for writing creates an empty file, which is enough: presence counts here, not content.
    if (*GetParam().presentFile) {
        QFile file(folder.path() + "/" + GetParam().presentFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TForm1& w = start(GetParam().answer);
    EXPECT_EQ(w.ReadPDF->enabled(), GetParam().enabled);
}

// Each language has its own file name. The manual of the other language does not help:
// HowToPlay2.pdf alone leaves the Malay item disabled, and CaraBermain.pdf alone leaves the
// English one disabled.
INSTANTIATE_TEST_SUITE_P(Window, ManualItem,
                         ::testing::Values(ManualCase{Answer::Malay, "", false},
                                           ManualCase{Answer::Malay, "CaraBermain.pdf", true},
                                           ManualCase{Answer::Malay, "HowToPlay2.pdf", false},
                                           ManualCase{Answer::English, "HowToPlay2.pdf", true},
                                           ManualCase{Answer::English, "CaraBermain.pdf", false}),
                         [](const ::testing::TestParamInfo<ManualCase>& info) {
                             std::string file = *info.param.presentFile ? info.param.presentFile : "NoManual";
                             // Drops the extension, because a dot is not allowed in a test name:
                             // "CaraBermain.pdf" becomes "CaraBermain". "NoManual" has no dot, so
                             // find() gives npos and substr() keeps it whole.
                             file = file.substr(0, file.find('.'));
                             return answerName(info.param.answer) + "With" + file;
                         });

// A clock whose readings step by a fixed amount, remembered for the test to count.
struct SteppingClock {
    // Static, and so shared between test cases: each test sets the step and clears the readings
    // before it installs the clock.
    static inline std::int32_t step = 0;
    static inline std::vector<std::int32_t> readings;
    // Time moves only when it is asked for. With a step of 250 the readings are 250, 500, 750 and
    // so on, so the number of readings tells how long the program waited, without any real delay.
    static std::int32_t read() {
        const std::int32_t now = readings.empty() ? step : readings.back() + step;
        readings.push_back(now);
        return now;
    }
    // Strictly later than the mark, so the reading that set the mark itself is not counted.
    static int readingsAfter(std::int32_t mark) {
        int n = 0;
        for (std::int32_t r : readings) n += r > mark;
        return n;
    }
};

struct SplashCase {
    std::int32_t step;
    // How many times the clock is read after the mark until the start-up is over.
    int readingsAfterMark;
};

class SplashTime : public WindowTest, public ::testing::WithParamInterface<SplashCase> {};

// Two checks hold the wait from both sides: the count of readings fails if it goes on too long,
// and the last reading fails if it ends before 2000 ms.
TEST_P(SplashTime, LastsTwoSecondsFromTheThemeListingAndNoLonger) {
    SteppingClock::step = GetParam().step;
    SteppingClock::readings.clear();
    // Installed before start(), since the splash is timed within it.
    otak::setClockSource(&SteppingClock::read);
    start();
    EXPECT_EQ(SteppingClock::readingsAfter(probe->splashMark), GetParam().readingsAfterMark);
    EXPECT_GE(SteppingClock::readings.back() - probe->splashMark, 2000);
    EXPECT_FALSE(probe->flashForm->isVisible());
}

// Readings 250 ms apart end the wait at the eighth after the mark, 2000 ms later; when the
// steps after the mark already took 2.5 s, the first reading of the wait ends it.
INSTANTIATE_TEST_SUITE_P(Window, SplashTime, ::testing::Values(SplashCase{250, 8}, SplashCase{2500, 1}),
                         [](const ::testing::TestParamInfo<SplashCase>& info) {
                             return "StepsOf" + std::to_string(info.param.step) + "Ms";
                         });

// ---- Nothing clipped ----------------------------------------------------------------

// Every caption fits its control in the desktop font, in both languages, with the longest
// texts the game composes.
class CaptionsFit : public WindowTest, public ::testing::WithParamInterface<Answer> {};

// Fills the controls with the widest texts first and measures afterwards. findChildren() also
// returns hidden widgets, so both side panels are measured although one of them is hidden.
TEST_P(CaptionsFit, EveryCaptionFitsItsControl) {
    TForm1& w = start(GetParam());
    w.GrandMasterClick(nullptr);  // the longest persona name on the first-move button
    // Five digits for the wins and seven for the totals, far more than the tests elsewhere reach;
    // UpdateScoreboard() then turns them into label texts.
    probe->inGame.computerWins = probe->inGame.humanWins = 99999;
    probe->inGame.computerTotal = probe->inGame.humanTotal = 9999999;
    board()[otak::captured + 0] = 120;
    board()[otak::captured + 1] = 120;
    w.UpdateScoreboard();
    // Set by hand in the words of the language, so that a three-digit count of undos is measured
    // without playing and undoing 999 moves.
    w.SintakNote->setText(probe->melayu ? "Sudah 999 kali" : "Number of undos: 999");

    // A label without text is skipped, as there is nothing to clip.
    for (QLabel* label : w.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        const int need = label->fontMetrics().horizontalAdvance(label->text());
        EXPECT_LE(need, label->width()) << label->objectName().toStdString() << ": " << label->text().toStdString();
    }
    for (QAbstractButton* button : w.findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty()) continue;
        const int text = button->fontMetrics().horizontalAdvance(button->text());
        // Room for the radio mark or the button's bevel beside the text.
        const int room = qobject_cast<QRadioButton*>(button) ? 22 : 8;
        EXPECT_LE(text + room, button->width())
            << button->objectName().toStdString() << ": " << button->text().toStdString();
    }
    for (QGroupBox* box : w.findChildren<QGroupBox*>()) {
        // The 8 pixels are the allowance for the frame beside the title.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->title()) + 8, box->width())
            << box->objectName().toStdString();
    }
    // The labels inside a card stay inside it.
    for (QGroupBox* box : {w.computerCard, w.humanCard, w.gameCard}) {
        // geometry() is in the coordinates of the label's parent and rect() in those of the card,
        // so the comparison fits labels placed directly in the card.
        for (QLabel* label : box->findChildren<QLabel*>()) {
            EXPECT_TRUE(box->rect().contains(label->geometry())) << label->objectName().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Window, CaptionsFit, ::testing::Values(Answer::Malay, Answer::English),
                         [](const ::testing::TestParamInfo<Answer>& info) { return answerName(info.param); });

// ---- Help menu ----------------------------------------------------------------------

TEST_F(WindowTest, F1ShowsTheAboutBoxWithItsOneButton) {
    TForm1& w = start(Answer::English);
    const QString titleBefore = w.windowTitle();
    bool seen = false;
    QTimer::singleShot(0, &w, [&] {
        auto* about = qobject_cast<TFlashForm*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves just this lambda, not the test. That is why `seen` is set after
        // it and checked outside: it shows that the box was really reached.
        ASSERT_EQ(about, probe->flashForm);
        seen = true;
        EXPECT_FALSE(about->EnglishButton->isHidden());
        EXPECT_TRUE(about->BruneiButton->isHidden());
        EXPECT_EQ(about->EnglishButton->text(), "OK");
        QTest::mouseClick(about->EnglishButton, Qt::LeftButton);
    });
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.corakListBox, Qt::Key_F1);  // wherever the focus is
    EXPECT_TRUE(seen);
    EXPECT_FALSE(probe->flashForm->isVisible());
    EXPECT_EQ(w.windowTitle(), titleBefore);
}

TEST_F(WindowTest, AboutItemShowsTheAboutBox) {
    TForm1& w = start(Answer::Malay);
    bool seen = false;
    // Queued before the item is triggered, because the box is modal: trigger() comes back when the
    // box is closed, and this code runs inside the box's own event loop.
    QTimer::singleShot(0, &w, [&] {
        auto* about = qobject_cast<TFlashForm*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        seen = true;
        EXPECT_EQ(about->EnglishButton->text(), "Bah");
        // Closes the box as a window, where the F1 test goes through its button. Without some way
        // of closing it here, trigger() below would not return.
        about->close();
    });
    w.PerihalMenu->action()->trigger();
    EXPECT_TRUE(seen);
}

// Return and Escape both close the box but leave different results, which is what the last check
// of the test tells apart.
class AboutBoxKey : public WindowTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(AboutBoxKey, ClosesIt) {
    TForm1& w = start(Answer::English);
    bool seen = false;
    QTimer::singleShot(0, &w, [&] {
        auto* about = qobject_cast<TFlashForm*>(QApplication::activeModalWidget());
        ASSERT_EQ(about, probe->flashForm);
        seen = true;
        // The key goes where the focus is, as the player's does.
        QTest::keyClick(focusOf(about), GetParam());
        if (about->isVisible()) about->close();  // the test ends either way
    });
    w.PerihalMenu->action()->trigger();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(probe->flashForm->isVisible());
    // Return goes through EnglishButton and leaves mrNo; Escape presses no button and leaves
    // mrNone.
    EXPECT_EQ(probe->flashForm->result(), GetParam() == Qt::Key_Escape ? plat::mrNone : plat::mrNo)
        << "Return presses its button";
}

INSTANTIATE_TEST_SUITE_P(Window, AboutBoxKey, ::testing::Values(Qt::Key_Return, Qt::Key_Escape),
                         [](const ::testing::TestParamInfo<Qt::Key>& info) {
                             return std::string(info.param == Qt::Key_Return ? "Return" : "Escape");
                         });

struct CreditsCase {
    Answer answer;
    const char* button;
    // Tells which of the two memos must show; the other must then be hidden.
    bool english;
};

class CreditsWindow : public WindowTest, public ::testing::WithParamInterface<CreditsCase> {};

TEST_P(CreditsWindow, ShowsTheMemoAndButtonOfTheLanguage) {
    TForm1& w = start(GetParam().answer);
    TPenyumbangForm credits;
    w.AttachCredits(&credits);
    // With the credits window attached but never opened, the computer still replies and no hot
    // spot has been clicked.
    EXPECT_TRUE(probe->game.computerReplies());
    EXPECT_EQ(credits.hotSpotClicks, 0);
    // A value other than mrOk, so that the check at the end fails if the window never finished.
    int result = -1;
    QTimer::singleShot(0, [&] {
        ASSERT_EQ(QApplication::activeModalWidget(), &credits);
        EXPECT_EQ(credits.PenyumbangButton->text(), GetParam().button);
        // Visibility is checked while the window is up: isVisible() is false for a child of a
        // hidden window, whichever memo was chosen.
        EXPECT_EQ(credits.CreditEnglish->isVisible(), GetParam().english);
        EXPECT_EQ(credits.Credit->isVisible(), !GetParam().english);
        QTest::mouseClick(credits.PenyumbangButton, Qt::LeftButton);
    });
    // Connected before the trigger, since the window has already finished by the time trigger()
    // returns.
    QObject::connect(&credits, &QDialog::finished, [&](int r) { result = r; });
    w.PenyumbangMenu->action()->trigger();
    EXPECT_EQ(result, plat::mrOk);
    EXPECT_FALSE(credits.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Window, CreditsWindow,
                         ::testing::Values(CreditsCase{Answer::Malay, "Bah", false},
                                           CreditsCase{Answer::English, "OK", true}),
                         [](const ::testing::TestParamInfo<CreditsCase>& info) {
                             return answerName(info.param.answer);
                         });

TEST(CreditsText, ElevenSectionsLineForLineInBothLanguages) {
    const QStringList malay = QString(kCreditsMalay).split('\n');
    const QStringList english = QString(kCreditsEnglish).split('\n');
    // The loop uses one index for both lists, so it must not run when their lengths differ.
    ASSERT_EQ(malay.size(), english.size());
    int headings = 0;
    for (int i = 0; i < malay.size(); ++i) {
        // A heading is a whole line in square brackets. Headings and empty lines must fall on the
        // same line numbers in both texts, so a line added to one language alone is caught.
        const bool heading = malay[i].startsWith('[') && malay[i].endsWith(']');
        EXPECT_EQ(heading, english[i].startsWith('[') && english[i].endsWith(']')) << i;
        EXPECT_EQ(malay[i].isEmpty(), english[i].isEmpty()) << i;
        if (heading) {
            ++headings;
            if (i > 0) {
                EXPECT_TRUE(malay[i - 1].isEmpty()) << "an empty line before each later section";
            }
        }
    }
    EXPECT_EQ(headings, 11);
    EXPECT_TRUE(malay.contains("[Benih fikiran]"));
    EXPECT_TRUE(english.contains("[\"How to play The Traditional Game of Rimbul\"]"));
    // The names must follow their heading directly: the three lines after it are taken and
    // compared in order.
    const int guests = english.indexOf("[Guest players]");
    EXPECT_EQ(english.mid(guests + 1, 3), (QStringList{"Ambuyat", "Belacan", "Cincaluk"}));
    EXPECT_EQ(english[english.indexOf("[Volunteer]") + 1], "Cakoi");
}

// ---- Heartbeat and trace ------------------------------------------------------------

TEST_F(WindowTest, IdleHookRunsOnlyWhileTheTimerIsEnabled) {
    TForm1& w = start();
    // A glide half done on a clock that stands still: the idle step moves the piece once and
    // the glide goes on.
    otak::setClockSource([]() -> std::int32_t { return 500000; });
    // Half a second before the fixed clock, so each call below sees the same 500 ms gone by,
    // however slowly the test runs.
    probe->inGame.timeMark = 500000 - 500;
    // From (44, 44) to (88, 88), a slanting glide of 44 pixels each way.
    probe->inGame.animFrom.x = probe->inGame.animFrom.y = 44;
    probe->inGame.animTo.x = probe->inGame.animTo.y = 88;
    probe->inGame.glideLast.x = probe->inGame.glideLast.y = -1;
    probe->inGame.animPhase = 2;
    // Starts as true, so that a hook which does nothing can be told from one that asks for another
    // call by setting false.
    bool done = true;
    w.Timer->setEnabled(false);
    w.AppIdle(nullptr, done);
    EXPECT_TRUE(done) << "left as the application set it";
    w.Timer->setEnabled(true);
    // The same call with the same glide; the timer being enabled is the one difference from the
    // call before.
    w.AppIdle(nullptr, done);
    EXPECT_FALSE(done) << "a gliding piece wants the next idle call at once";
    probe->inGame.animPhase = 0;
    // `done` is still false from the call before, so a true here was written by the hook itself:
    // with no glide it lets the application rest.
    w.AppIdle(nullptr, done);
    EXPECT_TRUE(done);
}

TEST_F(WindowTest, SearchTraceFillsTheMemo) {
    TForm1& w = start();
    // Held by its base type, so the text goes in through the interface and reaches the memo by the
    // override.
    otak::TraceSink& trace = probe->memoTrace;
    trace.setText("(5,3) : 12\n2345 nodes \n");
    EXPECT_EQ(w.Memo->toPlainText(), "(5,3) : 12\n2345 nodes \n");
    // Two lines ended by a newline make three blocks, the last one empty.
    EXPECT_EQ(w.Memo->document()->blockCount(), 3);
    trace.setText("0\n");
    EXPECT_EQ(w.Memo->toPlainText(), "0\n") << "each trace replaces the last";
}

TEST_F(WindowTest, ClosingTheMainWindowFreesIt) {
    TForm1& w = start();
    // Starts as something other than Free, so the check below shows that FormClose() chose it.
    plat::CloseAction action = plat::CloseAction::Hide;
    w.FormClose(&w, action);
    EXPECT_EQ(action, plat::CloseAction::Free);
    // Takes the window out of the fixture's hands, as it is about to delete itself and must not be
    // deleted twice. The QPointer turns null when the object is gone, which makes the deletion
    // visible.
    QPointer<TForm1> watched(form.release());
    watched->close();
    // A deferred deletion waits for an event loop and none is running here, so its event is
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

}  // namespace
}  // namespace windowtest
