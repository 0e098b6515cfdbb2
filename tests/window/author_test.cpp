// Author mode on the real windows: entered by the hot spots of the credits window, the
// computer then never moves, in a game or in the demo; the copy keys, typed anywhere in the
// main window, put the board on the clipboard (read back here as SVG and PNG); Ctrl+A shows
// the search trace, widens the window once per use and ends author mode.
#include <QBuffer>
#include <QClipboard>
#include <QFontMetrics>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include "tests/window/play_fixture.h"
#include "render/diagram.h"
#include "tests/render/svg_shapes.h"

namespace windowtest {
namespace {

// Each test starts with a game under way, the credits window on screen and a known text on the
// clipboard. Tests click the hot spots, type keys and read the clipboard back, so a copy is judged
// by what another program could paste rather than by calls inside the window.
class AuthorMode : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        startPlaying();
        makeCredits();
        credits->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(credits.get()));
        clipboard()->setText("sentinel");
    }

    static QClipboard* clipboard() { return QGuiApplication::clipboard(); }

    // The hot spots, left, right, right, left, right, left, clicked with the mouse.
    void enterAuthorMode() {
        for (int spot : {1, 2, 2, 1, 2, 1}) {
            QTest::mouseClick(spot == 1 ? credits->PaintBox1 : credits->PaintBox2, Qt::LeftButton, Qt::NoModifier,
                              QPoint(8, 8));
        }
        // A failed ASSERT_ returns from this helper alone: the failure is recorded, but the
        // calling test runs on.
        ASSERT_FALSE(probe->game.computerReplies());
    }

    // A control key typed in `control`, or in the main window itself.
    void typeCtrl(Qt::Key key, QWidget* control = nullptr) {
        QTest::keyClick(control ? control : form.get(), key, Qt::ControlModifier);
    }

    // True while the clipboard still holds the sentinel that SetUp put there. The picture formats
    // are checked as well as the text, because a copy could add pictures and leave the text
    // matching; a null offer counts as touched.
    bool clipboardUntouched() {
        const QMimeData* offer = clipboard()->mimeData();
        return offer && !offer->hasFormat("image/svg+xml") && !offer->hasFormat("image/png") &&
               offer->text() == "sentinel";
    }

    // A missing picture is recorded with EXPECT_, since ASSERT_ cannot be used in a function that
    // returns a value. With no offer the caller gets an empty drawing, and its own checks then run
    // without a null pointer.
    svgtest::Drawing copiedSvg() {
        const QMimeData* offer = clipboard()->mimeData();
        EXPECT_TRUE(offer && offer->hasFormat("image/svg+xml"));
        return offer ? svgtest::readSvg(offer->data("image/svg+xml")) : svgtest::Drawing{};
    }

    QImage copiedPng() {
        const QMimeData* offer = clipboard()->mimeData();
        EXPECT_TRUE(offer && offer->hasFormat("image/png"));
        QImage png;
        if (offer) png.loadFromData(offer->data("image/png"), "PNG");
        return png;
    }

    // Integer division turns the disc's position into a row from y and a column from x, counted
    // from the board's edge with the margin as index 0. With a cellSize of 40, for example, a disc
    // at x 100, y 60 gives column 2 (100 / 40) and row 1 (60 / 40).
    int cellUnder(const svgtest::Shape& disc) const {
        return otak::cellAt(int(disc.y) / probe->inGame.cellSize, int(disc.x) / probe->inGame.cellSize);
    }
};

TEST_F(AuthorMode, OutsideAuthorModeTheKeysDoNothing) {
    const int width = form->client->width();
    // Ctrl+A would not show on the clipboard, so the client width and the hidden memo are checked
    // for it below.
    for (Qt::Key key : {Qt::Key_C, Qt::Key_D, Qt::Key_E, Qt::Key_A}) typeCtrl(key);
    EXPECT_TRUE(clipboardUntouched());
    EXPECT_EQ(form->client->width(), width);
    EXPECT_TRUE(form->Memo->isHidden());
    EXPECT_TRUE(probe->game.computerReplies());
}

// A click on a pattern leaves the keyboard's focus in the list, whose own copy key would put
// the pattern's name on the clipboard. Outside author mode no key replaces what the clipboard
// holds; in it the author's keys copy the board, whatever has the focus.
TEST_F(AuthorMode, WithThePatternListFocusedTheCopyKeysCopyTheBoardOrNothing) {
    plat::ListBox* list = form->corakListBox;
    auto clickPattern = [&](int row) {
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
        ASSERT_EQ(QApplication::focusWidget(), list);
    };
    clickPattern(2);
    ASSERT_EQ(probe->inGame.corakIndex, 2);
    for (Qt::Key key : {Qt::Key_C, Qt::Key_D, Qt::Key_E, Qt::Key_X}) typeCtrl(key, list);
    // Ctrl+Insert is a second copy key in Qt on several platforms, so it is tried besides the
    // letters.
    QTest::keyClick(list, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_TRUE(clipboardUntouched()) << "the pattern's name is not copied";

    enterAuthorMode();
    clickPattern(3);
    for (Qt::Key key : {Qt::Key_C, Qt::Key_D, Qt::Key_E}) {
        // Put back before each key, so that a picture left by the key before cannot pass for this
        // one's.
        clipboard()->setText("sentinel");
        typeCtrl(key, list);
        const QMimeData* offer = clipboard()->mimeData();
        ASSERT_TRUE(offer);
        EXPECT_TRUE(offer->hasFormat("image/svg+xml")) << "Ctrl+" << char(key);
        EXPECT_TRUE(offer->hasFormat("image/png")) << "Ctrl+" << char(key);
        EXPECT_NE(offer->text(), "3 Awan Berturus") << "Ctrl+" << char(key);
    }
    EXPECT_FALSE(probe->game.computerReplies()) << "still author mode";
}

TEST_F(AuthorMode, OrdinaryKeysLeaveTheClipboardAlone) {
    enterAuthorMode();
    QTest::keyClick(form.get(), Qt::Key_C);
    QTest::keyClick(form.get(), Qt::Key_X);
    QTest::keyClick(form.get(), Qt::Key_Return);
    typeCtrl(Qt::Key_B);
    // Ctrl+Alt+C contains Ctrl+C but must not count as it: the extra modifier makes it another
    // key.
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(clipboardUntouched());
    EXPECT_FALSE(probe->game.computerReplies());
}

TEST_F(AuthorMode, AFreshPatternIsAHundredAndTwentyDiscsAndNoLetter) {
    enterAuthorMode();
    typeCtrl(Qt::Key_C);
    const svgtest::Drawing drawing = copiedSvg();
    ASSERT_TRUE(drawing.error.isEmpty()) << drawing.error.toStdString();
    const int side = form->BoardDisplay->width();
    EXPECT_EQ(drawing.width, side);
    EXPECT_EQ(drawing.height, side);
    const auto discs = drawing.discs();
    // Eleven rows of eleven points less the blocked centre: 11 * 11 - 1 = 120.
    ASSERT_EQ(discs.size(), 120u);
    int black = 0, white = 0;
    for (const svgtest::Shape& disc : discs) {
        const std::int32_t code = board()[otak::cells + cellUnder(disc)];
        if (disc.fill == "#000000") {
            ++black;
            EXPECT_EQ(code, otak::OnePoint);
        } else {
            ++white;
            EXPECT_EQ(disc.fill, "#ffffff");
            EXPECT_EQ(code, otak::TwoPoint);
        }
    }
    EXPECT_GT(black, 0);
    EXPECT_GT(white, 0);
    EXPECT_TRUE(drawing.all("text").empty()) << "no kas yet, and no title";

    const QImage png = copiedPng();
    EXPECT_EQ(png.size(), QSize(side, side)) << "the board's size";
    EXPECT_EQ(png.pixel(0, side / 3), qRgb(0, 0, 0)) << "the frame";
    // Half a cell in from the corner lies in the margin, clear of discs. qRgb() carries full
    // alpha, so a transparent background would fail here as well as a coloured one.
    EXPECT_EQ(png.pixel(probe->inGame.cellSize / 2, probe->inGame.cellSize / 2), qRgb(255, 255, 255)) << "on white";
}

TEST_F(AuthorMode, EachKasAtRestHasItsLetterAndAHighlightedOneHasNone) {
    enterAuthorMode();
    ASSERT_TRUE(reach(1, [&] { return at(otak::KasMove); }));
    // A highlighted kas is drawn without its letter, so highlights left over from reaching this
    // stage have to go before two letters can be expected.
    probe->game.UnmarkAll();
    const int computersKas = board()[otak::kasCell + 0];
    const int humansKas = board()[otak::kasCell + 1];

    typeCtrl(Qt::Key_C);
    svgtest::Drawing drawing = copiedSvg();
    auto letters = drawing.texts("K");
    ASSERT_EQ(letters.size(), 2u);
    for (const svgtest::Shape& letter : letters) {
        // An SVG text is placed by the left end of its baseline, which here lies left of and below
        // the disc's middle. For a letter at (93, 107) the look-up is at (100, 100).
        const svgtest::Shape* disc = drawing.discNear(letter.x + 7, letter.y - 7, 10);
        ASSERT_NE(disc, nullptr);
        const int cell = cellUnder(*disc);
        ASSERT_TRUE(cell == computersKas || cell == humansKas) << "a letter on cell " << cell;
        const bool computers = cell == computersKas;
        EXPECT_EQ(disc->fill, computers ? "#000000" : "#ffffff");
        EXPECT_EQ(letter.fill, computers ? "#ffffff" : "#000000");
    }

    probe->game.MarkCell(computersKas);
    const std::size_t discs = drawing.discs().size();
    typeCtrl(Qt::Key_C);
    drawing = copiedSvg();
    EXPECT_EQ(drawing.discs().size(), discs) << "the highlighted kas keeps its disc";
    letters = drawing.texts("K");
    ASSERT_EQ(letters.size(), 1u) << "but not its letter";
    const svgtest::Shape* disc = drawing.discNear(letters[0].x + 7, letters[0].y - 7, 10);
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(cellUnder(*disc), humansKas);
}

TEST_F(AuthorMode, CtrlEPutsThePatternsNameCentredAtTheTop) {
    int pattern = 0;
    while (pattern < otak::kPatternCount && std::string(otak::patternTable[pattern].name) != "Awan Berturus") ++pattern;
    ASSERT_LT(pattern, otak::kPatternCount);
    probe->inGame.corakIndex = pattern;
    form->StartGame(false);
    enterAuthorMode();

    typeCtrl(Qt::Key_E);
    const svgtest::Drawing drawing = copiedSvg();
    EXPECT_EQ(drawing.discs().size(), 120u);
    const auto titles = drawing.texts("Awan Berturus");
    ASSERT_EQ(titles.size(), 1u);
    const QFontMetrics metrics(render::diagramFont(16, false));
    // The text's x is its left end, so half the width measured in the diagram's own font is added
    // to reach its middle: x 150 and a width of 100 give 200, the centre of a board 400 wide.
    const double middle = titles[0].x + metrics.horizontalAdvance("Awan Berturus") / 2.0;
    EXPECT_NEAR(middle, form->BoardDisplay->width() / 2.0, 1.0);
    EXPECT_LT(titles[0].y, probe->inGame.cellSize - 14) << "above the first row of discs";
    EXPECT_EQ(copiedPng().size(), form->BoardDisplay->size());

    typeCtrl(Qt::Key_C);
    EXPECT_TRUE(copiedSvg().texts("Awan Berturus").empty()) << "Ctrl+C has no title";
}

TEST_F(AuthorMode, CtrlDCopiesTheBoardAsShown) {
    enterAuthorMode();
    hover(pointOf(otak::cellAt(9, 4)));  // a highlighted column, as the player sees it
    step(50);
    typeCtrl(Qt::Key_D);
    const QImage png = copiedPng();
    ASSERT_EQ(png.size(), probe->frontBitmap.size());
    // QImage's comparison takes the pixel format into account, and the format a PNG is decoded to
    // depends on its contents; converting first leaves just the pixels to compare.
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), probe->frontBitmap);
    const svgtest::Drawing drawing = copiedSvg();
    EXPECT_TRUE(drawing.discs().empty());
    const auto pictures = drawing.all("image");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].width, probe->frontBitmap.width());
    EXPECT_EQ(pictures[0].height, probe->frontBitmap.height());
}

TEST_F(AuthorMode, KeysTypedInAControlArePreviewedOnceAndStillReachIt) {
    enterAuthorMode();
    // Counts clipboard changes from here on. A key handled by the window and again as it passes
    // through a parent would copy twice and raise the count by 2.
    QSignalSpy changes(clipboard(), &QClipboard::dataChanged);

    // The pattern list has the focus: the key is previewed, once.
    form->corakListBox->setFocus();
    typeCtrl(Qt::Key_C, form->corakListBox);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(copiedSvg().discs().size(), 120u);
    // A button ignores Ctrl+D and leaves it to the panels and the window around it.
    typeCtrl(Qt::Key_D, form->computerPlayButton);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_TRUE(copiedSvg().discs().empty()) << "the board picture this time";

    // The trace memo selects its text with Ctrl+A after the window has taken the key.
    form->Memo->show();
    // Ctrl+A needs some text to select: in an empty memo hasSelection() would stay false.
    form->Memo->setPlainText("trace line");
    const int width = form->client->width();
    typeCtrl(Qt::Key_A, form->Memo);
    EXPECT_TRUE(probe->game.computerReplies()) << "previewed: author mode ends";
    // The client area grows by the memo and a gap of 5; the fixed 205 of the next test is a memo
    // 200 wide plus that gap.
    EXPECT_EQ(form->client->width(), width + form->Memo->width() + 5);
    EXPECT_TRUE(form->Memo->textCursor().hasSelection()) << "and the memo still got the key";
}

TEST_F(AuthorMode, CtrlAShowsTheTraceWidensOncePerUseAndEndsAuthorMode) {
    const int width = form->client->width();
    const int windowWidth = form->width();
    enterAuthorMode();
    typeCtrl(Qt::Key_A);
    EXPECT_TRUE(form->Memo->isVisible());
    EXPECT_TRUE(probe->game.computerReplies());
    EXPECT_EQ(form->client->width(), width + 205);
    EXPECT_EQ(form->width(), windowWidth + 205);
    // QRect::right() is left + width - 1, so the last column of the client area is its width less
    // 1.
    EXPECT_LE(form->Memo->geometry().right(), form->client->width() - 1) << "the memo inside the window";

    typeCtrl(Qt::Key_A);
    EXPECT_EQ(form->client->width(), width + 205) << "not in author mode: nothing";

    enterAuthorMode();
    typeCtrl(Qt::Key_A);
    // Ctrl+A was typed twice in author mode, so the growth is 2 * 205; the one typed between them
    // added nothing.
    EXPECT_EQ(form->client->width(), width + 410) << "once more after entering it again";
    EXPECT_TRUE(form->Memo->isVisible());

    // The computer replies again from the next hand-off.
    form->Memo->setPlainText("untouched");
    playHumanMove(0);
    EXPECT_EQ(probe->inGame.animPhase, 1);
    EXPECT_NE(form->Memo->toPlainText(), "untouched") << "the computer chose, writing its trace";
}

TEST_F(AuthorMode, TheComputerMakesNoMoveOneHandPlaysBothSides) {
    enterAuthorMode();
    credits->hide();  // author mode outlives the credits window
    form->Memo->setPlainText("untouched");
    int moves = 0;
    // Twelve turns at most, so a game that does not end cannot keep the loop running; a finished
    // game ends it sooner.
    for (int turn = 0; turn < 12 && board()[otak::stage] < otak::GameOver; ++turn) {
        const int side = board()[otak::sideToMove];
        playHumanMove(0);
        ++moves;
        EXPECT_EQ(probe->inGame.animPhase, 0) << "turn " << turn;
        // Time in which a computer that replied would start its move; the phase staying at 0 shows
        // that none began.
        step(300);
        step(300);
        EXPECT_EQ(probe->inGame.animPhase, 0);
        EXPECT_TRUE(board()[otak::sideToMove] != side || board()[otak::stage] >= otak::GameOver)
            << "the mouse moved for side " << side;
        EXPECT_TRUE(unsoundness(board()).empty()) << unsoundness(board());
    }
    EXPECT_GE(moves, 6) << "both sides' openings, kas selections and kas moves";
    EXPECT_EQ(form->Memo->toPlainText(), "untouched") << "no choice was ever made";

    // Through a new game too.
    form->StartGame(false);
    EXPECT_FALSE(probe->game.computerReplies());
    QTest::mouseClick(form->computerPlayButton, Qt::LeftButton);
    EXPECT_EQ(probe->inGame.animPhase, 0);
}

TEST_F(AuthorMode, TheDemoMakesNoMoveEither) {
    enterAuthorMode();
    form->DemoGame->action()->trigger();
    // Twelve seconds of the test's clock pass without a move, while a single step of 4000 is
    // enough for one once replies are on again below.
    for (int k = 0; k < 3; ++k) step(4000);
    EXPECT_EQ(probe->inGame.animPhase, 0);
    EXPECT_EQ(board()[otak::stage], otak::OpeningFirst);

    typeCtrl(Qt::Key_A);
    step(4000);
    EXPECT_EQ(probe->inGame.animPhase, 1) << "replies on again: the demo moves";
}

}  // namespace
}  // namespace windowtest
