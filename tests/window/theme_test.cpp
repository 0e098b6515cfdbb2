// The theme menus on the real window, with theme files of the test's own beside the
// program: the order of the items, themes that are not offered, advancing with no sender,
// the check marks of both submenus, and pictures that fail to load.
#include <QFile>
#include <QPainter>

#include <cstring>

#include "render/sprites.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

class Themes : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        themes = folder.path() + "/Themes";
        ASSERT_TRUE(QDir().mkpath(themes));
    }

    void picture(const QString& name, int width, int height, QColor colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(themes + "/" + name, "BMP"));
    }

    // A theme named `name` with a board picture and a narrow (key colour) or wide sheet.
    void theme(const QString& name, bool narrowSheet) {
        picture("board_" + name + ".bmp", 100, 100, QColor(90, 60, 30));
        picture("pieces_" + name + ".bmp", narrowSheet ? 29 : 58, 290, QColor(200, 0, 0));
        file(name + ".rbp", name + " ms\r\n" + name + " en\r\npieces_" + name + ".bmp\r\nboard_" + name + ".bmp\r\n");
    }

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
        EXPECT_EQ(tags(submenu), (std::vector<int>{-1, 0, 1}));
        for (int i = 0; i < submenu->count(); ++i) EXPECT_TRUE(submenu->item(i)->radioItem());
    }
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
    EXPECT_TRUE(render::useAlphaBlend);
    w.BoardTheme->item(2)->action()->trigger();
    EXPECT_EQ(checkedItem(w.BoardTheme), 2);
    EXPECT_FALSE(render::useAlphaBlend) << "a narrow sheet is drawn by the mask method";
    EXPECT_EQ(render::backgroundBitmap.pixel(200, 200), qRgb(90, 60, 30));

    w.permataMenuClick(nullptr);
    EXPECT_EQ(checkedItem(w.BoardTheme), 0);
    EXPECT_EQ(checkedItem(w.PieceTheme), 0);
    EXPECT_TRUE(render::useAlphaBlend) << "the built-in sheet is blended again";
    w.permataMenuClick(nullptr);
    EXPECT_EQ(checkedItem(w.BoardTheme), 1);
    EXPECT_EQ(checkedItem(w.PieceTheme), 1);
}

TEST_F(Themes, WithOnlyTheBuiltInThemeAdvancingAppliesItAgain) {
    TForm1& w = start();
    ASSERT_EQ(w.BoardTheme->count(), 1);
    probe->boardBitmap.fill(Qt::green);
    w.permataMenuClick(nullptr);
    EXPECT_EQ(checkedItem(w.BoardTheme), 0);
    EXPECT_EQ(probe->boardBitmap.pixel(1, 1), render::backgroundBitmap.pixel(1, 1)) << "repainted from the background";
}

TEST_F(Themes, PiecesOnlyThenBoardAndPiecesCheckTheSameItemInBoth) {
    theme("A", false);
    theme("b", false);
    TForm1& w = start();
    w.PieceTheme->item(2)->action()->trigger();
    EXPECT_EQ(checkedItem(w.PieceTheme), 2);
    EXPECT_EQ(checkedItem(w.BoardTheme), 0) << "the board menu stays where it was";
    w.BoardTheme->item(1)->action()->trigger();
    EXPECT_EQ(checkedItem(w.PieceTheme), 1);
    EXPECT_EQ(checkedItem(w.BoardTheme), 1);
}

// The sprite data and pictures a failed theme choice must leave as they were.
struct SpriteSnapshot {
    bool blend = render::useAlphaBlend;
    std::vector<unsigned char> tables = bytes();
    QImage mask = render::maskSheet.copy();
    QImage background = render::backgroundBitmap.copy();
    static std::vector<unsigned char> bytes() {
        std::vector<unsigned char> b(sizeof render::blendTables);
        std::memcpy(b.data(), &render::blendTables, b.size());
        return b;
    }
    void expectUnchanged() const {
        EXPECT_EQ(render::useAlphaBlend, blend);
        EXPECT_TRUE(bytes() == tables) << "blend tables changed";
        EXPECT_EQ(render::maskSheet, mask);
        EXPECT_EQ(render::backgroundBitmap, background);
    }
};

struct FailCase {
    const char* submenu;
    const char* damaged;  // which picture of theme A is damaged
};

class FailingPicture : public Themes, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailingPicture, IsReportedAndKeepsThePreviousSprites) {
    theme("A", true);
    TForm1& w = start();
    file(QString(GetParam().damaged) + "_A.bmp", "BM this is not a bitmap");
    const SpriteSnapshot before;
    const QImage shown = w.BoardDisplay->surface().copy();
    probe->boardBitmap.fill(Qt::green);  // a repaint would show through

    plat::MenuItem* submenu = std::string(GetParam().submenu) == "board" ? w.BoardTheme : w.PieceTheme;
    submenu->item(1)->action()->trigger();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("error: ", 0), 0u);
    EXPECT_NE(boxes[0].find(GetParam().damaged + std::string("_A.bmp")), std::string::npos) << boxes[0];
    before.expectUnchanged();
    EXPECT_EQ(w.BoardDisplay->surface(), shown) << "no repaint";
    EXPECT_FALSE(probe->fullRedraw);
    EXPECT_EQ(checkedItem(submenu), 1) << "the check mark has moved all the same";
}

INSTANTIATE_TEST_SUITE_P(Window, FailingPicture,
                         ::testing::Values(FailCase{"board", "board"}, FailCase{"board", "pieces"},
                                           FailCase{"pieces", "pieces"}),
                         [](const ::testing::TestParamInfo<FailCase>& info) {
                             return std::string(info.param.damaged) + "PictureThrough_" + info.param.submenu + "Menu";
                         });

}  // namespace
}  // namespace windowtest
