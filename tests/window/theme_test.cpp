// The theme menus on the real window, with theme files of the test's own beside the
// program: the order of the items, themes that are not offered, advancing with no sender,
// the check marks of both submenus, menus that stay usable with hundreds of themes and
// enormous names, and pictures that fail to load.
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <QToolTip>

#include <cstring>

#include "render/sprites.h"
#include "tests/window/shown_box.h"
#include "tests/window/window_fixture.h"

namespace windowtest {
namespace {

// Drives the theme menus of a real window against .rbp files and BMP pictures written into a
// temporary folder. SetUp makes the Themes folder, a test fills it through picture, theme and
// file, and start then builds the menus, so the files have to exist before that call. Tests then
// trigger menu items or call permataMenuClick and read the outcome from the check marks, the
// sprite sheet and the recorded message boxes. The failure tests damage a picture after start,
// because its menu item has to be listed before loading it can fail.
class Themes : public WindowTest {
protected:
    // The base fixture is set up first, since the theme path is built from its folder. A fatal
    // failure here keeps the test body from running.
    void SetUp() override {
        WindowTest::SetUp();
        themes = folder.path() + "/Themes";
        ASSERT_TRUE(QDir().mkpath(themes));
    }

    // An ASSERT in a helper leaves just the helper: the test is marked as failed but runs on
    // without the picture.
    void picture(const QString& name, int width, int height, QColor colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(themes + "/" + name, "BMP"));
    }

    // A theme named `name` with a board picture and a narrow (key colour) or wide sheet.
    void theme(const QString& name, bool narrowSheet) {
        picture("board_" + name + ".bmp", 100, 100, QColor(90, 60, 30));
        // The sheet's width decides how pieces are drawn: 58 pixels wide is blended, while 29
        // wide, half of that, goes by the mask method.
        picture("pieces_" + name + ".bmp", narrowSheet ? 29 : 58, 290, QColor(200, 0, 0));
        // A theme file has four lines in fixed order: Malay caption, English caption, pieces
        // picture, board picture. This helper ends them with CR LF, while the files written out by
        // hand in the tests use a bare LF, so both endings are read.
        file(name + ".rbp", name + " ms\r\n" + name + " en\r\npieces_" + name + ".bmp\r\nboard_" + name + ".bmp\r\n");
    }

    // Opening with WriteOnly empties an existing file, so the same helper also replaces a good
    // picture with junk. The text reaches the disk by the time the helper returns, as the local
    // QFile closes when it goes out of scope.
    void file(const QString& name, const QString& text) {
        QFile f(themes + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toLatin1());
    }

    static QStringList captions(plat::MenuItem* submenu) {
        QStringList out;
        for (int i = 0; i < submenu->count(); ++i) out << submenu->item(i)->caption();
        return out;
    }
    static std::vector<int> tags(plat::MenuItem* submenu) {
        std::vector<int> out;
        for (int i = 0; i < submenu->count(); ++i) out.push_back(submenu->item(i)->tag());
        return out;
    }
    // Returns the index of the checked item, or -1 when none is checked. A second checked item
    // fails the test, and the later index is then returned. Along the way the menu item's own
    // state is compared with that of its QAction, which is what the user sees.
    static int checkedItem(plat::MenuItem* submenu) {
        int checked = -1;
        for (int i = 0; i < submenu->count(); ++i) {
            if (submenu->item(i)->checked()) {
                EXPECT_EQ(checked, -1) << "one checked item per submenu";
                checked = i;
            }
            EXPECT_EQ(submenu->item(i)->action()->isChecked(), submenu->item(i)->checked());
        }
        return checked;
    }

    QString themes;
};

TEST_F(Themes, MenusListTheBuiltInThemeThenTheFilesIgnoringCase) {
    theme("b", false);
    theme("A", true);
    file("c.rbp", "c ms\nc en\npieces_b.bmp\nmissing.bmp\n");  // a picture is missing
    file("d.rbp", "d ms\nd en\npieces_b.bmp\n");               // three lines
    TForm1& w = start(Answer::English);
    for (plat::MenuItem* submenu : {w.BoardTheme, w.PieceTheme}) {
        EXPECT_EQ(captions(submenu), (QStringList{"Buttons", "A en", "b en"}));
        // A tag is the theme's index among the accepted files, one less than the item's position,
        // so the built-in theme at position 0 has -1.
        EXPECT_EQ(tags(submenu), (std::vector<int>{-1, 0, 1}));
        for (int i = 0; i < submenu->count(); ++i) EXPECT_TRUE(submenu->item(i)->radioItem());
    }
    // The path lists run parallel to the tags: item 1 has tag 0, and entry 0 holds the pictures of
    // A. A skipped file must leave no entry in either list, or the later indices would shift.
    EXPECT_EQ(probe->themeBoardPaths, (QStringList{themes + "/board_A.bmp", themes + "/board_b.bmp"}));
    EXPECT_EQ(probe->themePiecePaths, (QStringList{themes + "/pieces_A.bmp", themes + "/pieces_b.bmp"}));
    EXPECT_TRUE(boxes.empty()) << "skipped theme files raise no message";
}

TEST_F(Themes, MalayCaptionsInAMalayInterface) {
    theme("A", true);
    TForm1& w = start(Answer::Malay);
    EXPECT_EQ(captions(w.BoardTheme), (QStringList{"Butang-butang Bertaburan", "A ms"}));
    EXPECT_EQ(captions(w.PieceTheme), (QStringList{"Butang-butang Bertaburan", "A ms"}));
}

TEST_F(Themes, WithoutAThemesFolderTheProgramsOwnFolderIsSearched) {
    // Pointing themes at the parent folder makes the helpers write there. The folder made by SetUp
    // has to go as well, since the fallback applies when it does not exist.
    themes = folder.path();
    ASSERT_TRUE(QDir(folder.path() + "/Themes").removeRecursively());
    theme("A", true);
    TForm1& w = start();
    EXPECT_EQ(captions(w.BoardTheme), (QStringList{"Buttons", "A en"}));
}

TEST_F(Themes, AdvancingFromTheLastThemeWrapsToTheBuiltInOne) {
    theme("A", false);
    theme("b", true);
    TForm1& w = start();
    EXPECT_TRUE(probe->spriteSheet.useAlphaBlend());
    w.BoardTheme->item(2)->action()->trigger();
    EXPECT_EQ(checkedItem(w.BoardTheme), 2);
    EXPECT_FALSE(probe->spriteSheet.useAlphaBlend()) << "a narrow sheet is drawn by the mask method";
    // The point lies outside the 100 by 100 picture, so the background must extend beyond it. As
    // the picture has one plain colour, the check holds however it is extended.
    EXPECT_EQ(probe->spriteSheet.backgroundBitmap().pixel(200, 200), qRgb(90, 60, 30));

    // With no sender the click means "next theme" for both menus. Three items are listed, so from
    // item 2 it wraps to 0, and the second call goes on to 1.
    w.permataMenuClick(nullptr);
    EXPECT_EQ(checkedItem(w.BoardTheme), 0);
    EXPECT_EQ(checkedItem(w.PieceTheme), 0);
    EXPECT_TRUE(probe->spriteSheet.useAlphaBlend()) << "the built-in sheet is blended again";
    w.permataMenuClick(nullptr);
    EXPECT_EQ(checkedItem(w.BoardTheme), 1);
    EXPECT_EQ(checkedItem(w.PieceTheme), 1);
}

TEST_F(Themes, WithOnlyTheBuiltInThemeAdvancingAppliesItAgain) {
    TForm1& w = start();
    ASSERT_EQ(w.BoardTheme->count(), 1);
    // Green marks the old contents: if the theme were not applied again, the pixel compared below
    // would still be green.
    probe->boardBitmap.fill(Qt::green);
    w.permataMenuClick(nullptr);
    EXPECT_EQ(checkedItem(w.BoardTheme), 0);
    EXPECT_EQ(probe->boardBitmap.pixel(1, 1), probe->spriteSheet.backgroundBitmap().pixel(1, 1))
        << "repainted from the background";
}

TEST_F(Themes, PiecesOnlyThenBoardAndPiecesCheckTheSameItemInBoth) {
    theme("A", false);
    theme("b", false);
    TForm1& w = start();
    w.PieceTheme->item(2)->action()->trigger();
    EXPECT_EQ(checkedItem(w.PieceTheme), 2);
    EXPECT_EQ(checkedItem(w.BoardTheme), 0) << "the board menu stays where it was";
    // The board menu sets the pieces too, so the pieces menu must move from item 2 back to 1 along
    // with it.
    w.BoardTheme->item(1)->action()->trigger();
    EXPECT_EQ(checkedItem(w.PieceTheme), 1);
    EXPECT_EQ(checkedItem(w.BoardTheme), 1);
}

// Opens "Reka Bentuk" from the menu bar with the mouse, then the given submenu of it from the
// keyboard, as the user would; returns the submenu's popup, or nullptr when it did not open.
QMenu* openThemeSubmenu(TForm1& w, plat::MenuItem* submenu) {
    QMenuBar* bar = w.menuBar();
    QMenu* themes = w.NewTheme->menu();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(themes->menuAction()).center());
    if (!QTest::qWaitForWindowExposed(themes)) return nullptr;
    // The Right key acts on the active item, so the submenu's own item is made active before the
    // key is sent.
    themes->setActiveAction(submenu->action());
    QTest::keyClick(themes, Qt::Key_Right);
    return QTest::qWaitForWindowExposed(submenu->menu()) ? submenu->menu() : nullptr;
}

// The tool tip the user sees over an item, as plain text with its lines run together, and
// where it stands; empty when none shows.
struct ShownToolTip {
    QString text;
    QRect geometry;
};
ShownToolTip hoverToolTip(QMenu* menu, QAction* action) {
    QToolTip::hideText();
    const QPoint at = menu->actionGeometry(action).center();
    QHelpEvent hover(QEvent::ToolTip, at, menu->mapToGlobal(at));
    // The event is delivered directly, without waiting for the hover delay, and has been handled
    // when the call returns, so the label can be looked for at once.
    QApplication::sendEvent(menu, &hover);
    ShownToolTip tip;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The label's class is private to Qt, so it is recognised by its class name among the
        // top-level widgets.
        if (widget->inherits("QTipLabel") && widget->isVisible()) tip.geometry = widget->geometry();
    }
    if (tip.geometry.isNull()) return tip;
    QTextDocument shown;
    // The tip's text may be HTML with the name escaped in it. Rendering it gives back the
    // characters the user reads, and removing the line breaks lets a wrapped name compare equal to
    // the original.
    shown.setHtml(QToolTip::text());
    tip.text = shown.toPlainText().remove('\n').remove(QChar::LineSeparator).remove(QChar::ParagraphSeparator);
    return tip;
}

TEST_F(Themes, HundredsOfThemesAndAVeryLongNameLeaveEveryMenuOnTheScreenAndUsable) {
    picture("pieces.bmp", 58, 290, QColor(200, 0, 0));
    picture("board.bmp", 100, 100, QColor(90, 60, 30));
    const int numbered = 300;
    for (int i = 0; i < numbered; ++i) {
        // The number in the file name is padded to three digits, so t002 sorts before t010 and
        // theme n stands at item n + 1.
        file(QString("t%1.rbp").arg(i, 3, 10, QChar('0')),
             QString("Tema %1\nTheme %1\npieces.bmp\nboard.bmp\n").arg(i));
    }
    // Sorted after the numbered ones: a name with markup in words, and one of 60000 letters.
    QString markup;
    // The tags and the ampersand would vanish or change if a menu or tool tip took the name for
    // markup or a shortcut key.
    for (int i = 0; i < 12; ++i) markup += QString("<h1>Batu</h1> & <b>Permata %1</b>  ").arg(i);
    file("x.rbp", markup + "\nmarkup\npieces.bmp\nboard.bmp\n");
    // One word without spaces gives a line breaker no place to wrap.
    const QString huge(60000, QChar('W'));
    file("y.rbp", huge + "\nhuge\npieces.bmp\nboard.bmp\n");
    TForm1& w = start(Answer::Malay);
    // The three extra items are the built-in theme at position 0 and the two long names, at 301
    // and 302. Item 300 is thus the last numbered theme.
    const int count = numbered + 3;
    ASSERT_EQ(w.BoardTheme->count(), count);
    ASSERT_EQ(w.PieceTheme->count(), count);
    EXPECT_EQ(w.BoardTheme->item(count - 2)->caption(), markup) << "the names stay as they are";
    EXPECT_EQ(w.PieceTheme->item(count - 1)->caption(), huge);
    const QRect screen = w.screen()->availableGeometry();

    for (plat::MenuItem* submenu : {w.BoardTheme, w.PieceTheme}) {
        SCOPED_TRACE(submenu->caption().toStdString());
        QMenu* popup = openThemeSubmenu(w, submenu);
        ASSERT_NE(popup, nullptr);
        QMenu* parent = w.NewTheme->menu();
        EXPECT_TRUE(screen.contains(parent->geometry()));
        EXPECT_TRUE(screen.contains(popup->geometry()))
            << popup->geometry().x() << "," << popup->geometry().y() << " " << popup->width() << "x" << popup->height();
        EXPECT_LE(popup->width(), screen.width() / 2);
        const QRect parentItem(parent->mapToGlobal(parent->actionGeometry(submenu->action()).topLeft()),
                               parent->actionGeometry(submenu->action()).size());
        // Beside it, overlapping at most by the frames' width as submenus do.
        EXPECT_LE(popup->geometry().intersected(parentItem).width(), 2) << "the submenu covers its own item";

        // Every item comes into view in turn on the way down.
        for (int i = 0; i < count; ++i) {
            // Opening the submenu by keyboard has already made its first item active, so Down is
            // pressed from the second item on.
            if (i > 0) QTest::keyClick(popup, Qt::Key_Down);
            ASSERT_EQ(popup->activeAction(), submenu->item(i)->action()) << i;
            ASSERT_TRUE(popup->rect().contains(popup->actionGeometry(popup->activeAction()))) << "item " << i;
        }

        // Names too long for the menu show in full as tool tips, as plain text, on the screen.
        EXPECT_TRUE(hoverToolTip(popup, submenu->item(count - 3)->action()).text.isEmpty()) << "a short name";
        ShownToolTip tip = hoverToolTip(popup, submenu->item(count - 2)->action());
        EXPECT_EQ(tip.text.toStdString(), markup.toStdString());
        EXPECT_TRUE(screen.contains(tip.geometry));
        tip = hoverToolTip(popup, submenu->item(count - 1)->action());
        EXPECT_TRUE(tip.text.endsWith(QChar(0x2026))) << "cut short";
        // Without its final ellipsis the shortened tip must be an exact beginning of the name.
        EXPECT_TRUE(huge.startsWith(tip.text.chopped(1))) << tip.text.left(100).toStdString();
        EXPECT_GE(tip.text.size(), 200);
        EXPECT_TRUE(screen.contains(tip.geometry)) << tip.geometry.x() << "," << tip.geometry.y() << " "
                                                   << tip.geometry.width() << "x" << tip.geometry.height();
        QToolTip::hideText();

        // An item far down is chosen from the keyboard like any other.
        for (int i = 0; i < count - 1 - 250; ++i) QTest::keyClick(popup, Qt::Key_Up);
        // The walk down ended on item 302, so 302 - 250 = 52 presses of Up arrive here.
        ASSERT_EQ(popup->activeAction(), submenu->item(250)->action());
        QTest::keyClick(popup, Qt::Key_Return);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(checkedItem(submenu), 250);
        EXPECT_EQ(submenu->item(250)->tag(), 249);
    }
    EXPECT_EQ(checkedItem(w.BoardTheme), 250);
    EXPECT_TRUE(boxes.empty());
}

// The sprite data and pictures a failed theme choice must leave as they were.
struct SpriteSnapshot {
    // The sheet is kept by reference and the rest by copy, so expectUnchanged compares the live
    // sheet with its earlier state. The images are deep copies, independent of later drawing.
    explicit SpriteSnapshot(const render::SpriteSheet& sheet)
        : sheet(sheet),
          blend(sheet.useAlphaBlend()),
          tables(bytes()),
          mask(sheet.maskSheet().copy()),
          background(sheet.backgroundBitmap().copy()) {}
    // Copies the tables as raw bytes, so a change anywhere in the structure shows in the
    // comparison.
    std::vector<unsigned char> bytes() const {
        std::vector<unsigned char> b(sizeof(render::BlendTables));
        std::memcpy(b.data(), &sheet.blendTables(), b.size());
        return b;
    }
    void expectUnchanged() const {
        EXPECT_EQ(sheet.useAlphaBlend(), blend);
        EXPECT_TRUE(bytes() == tables) << "blend tables changed";
        EXPECT_EQ(sheet.maskSheet(), mask);
        EXPECT_EQ(sheet.backgroundBitmap(), background);
    }
    // This member must stay declared before tables: members are initialised in declaration order,
    // and the initialiser of tables calls bytes(), which reads through this reference.
    const render::SpriteSheet& sheet;
    bool blend;
    std::vector<unsigned char> tables;
    QImage mask;
    QImage background;
};

struct FailCase {
    const char* submenu;
    const char* damaged;  // which picture of theme A is damaged
};

class FailingPicture : public Themes, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailingPicture, IsReportedAndKeepsThePreviousSprites) {
    theme("A", true);
    TForm1& w = start();
    // Overwritten after start, when theme A is already listed. The text begins with the BMP
    // signature "BM" but has no valid header after it, so decoding fails.
    file(QString(GetParam().damaged) + "_A.bmp", "BM this is not a bitmap");
    const SpriteSnapshot before(probe->spriteSheet);
    const QImage shown = w.BoardDisplay->surface().copy();
    probe->boardBitmap.fill(Qt::green);  // a repaint would show through

    plat::MenuItem* submenu = std::string(GetParam().submenu) == "board" ? w.BoardTheme : w.PieceTheme;
    submenu->item(1)->action()->trigger();

    ASSERT_EQ(boxes.size(), 1u);
    // A search with rfind from position 0 can match just there, so this tests that the text starts
    // with "error: ".
    EXPECT_EQ(boxes[0].rfind("error: ", 0), 0u);
    EXPECT_NE(boxes[0].find(GetParam().damaged + std::string("_A.bmp")), std::string::npos) << boxes[0];
    before.expectUnchanged();
    EXPECT_EQ(w.BoardDisplay->surface(), shown) << "no repaint";
    EXPECT_FALSE(probe->fullRedraw);
    EXPECT_EQ(checkedItem(submenu), 1) << "the check mark has moved all the same";
}

TEST_F(Themes, APictureNamedWithMarkupIsNamedAsItStandsInTheErrorBox) {
    picture("pieces.bmp", 58, 290, QColor(200, 0, 0));
    picture("<h1>big<h1>.bmp", 100, 100, QColor(90, 60, 30));
    file("big.rbp", "big ms\nbig en\npieces.bmp\n<h1>big<h1>.bmp\n");
    TForm1& w = start();
    ASSERT_EQ(w.BoardTheme->count(), 2);
    file("<h1>big<h1>.bmp", "BM this is not a bitmap");

    plat::setBoxHook(nullptr);  // the real box, as the user sees it
    QString shown;
    // Queued before the item is triggered, because the box holds up that call until it is closed.
    // The timer fires in the box's own event loop, reads the text and closes it.
    QTimer::singleShot(0, [&shown] {
        shown = shownBoxText();
        closeShownBox();
    });
    w.BoardTheme->item(1)->action()->trigger();
    EXPECT_TRUE(shown.startsWith("Cannot load the picture \"" + themes + "/<h1>big<h1>.bmp\": "))
        << shown.toStdString();
}

// A choice in the board menu loads both pictures, so either one can fail there. The pieces menu
// leaves the board alone and is paired with the pieces picture.
INSTANTIATE_TEST_SUITE_P(Window, FailingPicture,
                         ::testing::Values(FailCase{"board", "board"}, FailCase{"board", "pieces"},
                                           FailCase{"pieces", "pieces"}),
                         [](const ::testing::TestParamInfo<FailCase>& info) {
                             return std::string(info.param.damaged) + "PictureThrough_" + info.param.submenu + "Menu";
                         });

}  // namespace
}  // namespace windowtest
