// Theme files: where they are looked for, in which order, and which of them make a theme.
#include "render/themefiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace render;

namespace {

// All the bytes of a literal, NULs included.
template <std::size_t N>
QByteArray literalBytes(const char (&text)[N]) {
    // N includes the closing NUL of the literal, hence N - 1. Giving the length keeps embedded
    // NULs, whereas building a QByteArray from the bare pointer would stop at the first one.
    return QByteArray(text, N - 1);
}

// Gives each test a temporary folder of its own, removed with the fixture, so files from one test
// cannot be seen by another. The helpers write into that folder and the tests pass its path to the
// functions under test.
class ThemeFolderTest : public testing::Test {
protected:
    void write(const QString& name, const QByteArray& bytes) {
        QFile::remove(
            dir.filePath(name));  // a new file rather than one rewritten in place, which some file systems flush
        QFile file(dir.filePath(name));
        // A failed ASSERT leaves only this helper, not the calling test, and works only in a
        // function returning void. The file is closed when the QFile goes out of scope, so the
        // bytes are written out before the caller reads them.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write(bytes);
    }

    // The two pictures most theme files here name.
    void writePictures() {
        // A single byte is no picture, yet themes naming these files are accepted: reading a theme
        // file checks that they exist and does not decode them.
        write(QStringLiteral("pieces.bmp"), "x");
        write(QStringLiteral("board.bmp"), "x");
    }

    QString folder() const { return dir.path(); }

    QTemporaryDir dir;
};

TEST_F(ThemeFolderTest, IsTheThemesFolderBesideTheProgramWhenThereIsOne) {
    EXPECT_EQ(themeFolder(folder()), folder());
    EXPECT_EQ(themeFolder(folder() + QStringLiteral("/")), folder());
    // A plain file with the right name must not count as the folder. It has to be removed again
    // before mkdir can use the name.
    write(QStringLiteral("Themes"), "a file, not a folder");
    EXPECT_EQ(themeFolder(folder()), folder());
    QFile::remove(dir.filePath(QStringLiteral("Themes")));
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("Themes")));
    EXPECT_EQ(themeFolder(folder()), folder() + QStringLiteral("/Themes"));
    // A slash at the end of the program folder must neither be doubled in the joined path nor
    // change the result.
    EXPECT_EQ(themeFolder(folder() + QStringLiteral("/")), folder() + QStringLiteral("/Themes"));
}

TEST_F(ThemeFolderTest, ListsOnlyRbpFilesSortedIgnoringCase) {
    for (const char* name : {"b.rbp", "A.rbp", "c.txt", "a.rbp.bak", "Zed.rbp", "middle.rbp"})
        write(QString::fromLatin1(name), "x");
    // A folder whose name ends in .rbp must be left out of the list, just like a.rbp.bak, where
    // .rbp is not the final suffix.
    QDir(folder()).mkdir(QStringLiteral("folder.rbp"));
    // A case-sensitive sort would put Zed.rbp second, before b.rbp, because capitals come first in
    // character order.
    EXPECT_EQ(listThemeFiles(folder()), (QStringList{"A.rbp", "b.rbp", "middle.rbp", "Zed.rbp"}));
    EXPECT_TRUE(listThemeFiles(dir.filePath(QStringLiteral("no such folder"))).isEmpty());
}

TEST_F(ThemeFolderTest, ReadsFourLinesWhateverEndsThem) {
    writePictures();
    // CR LF has to count as one line end: read as two, it would leave an empty second line and
    // move the others down. The byte-order mark is a separate literal because the B of Butang is a
    // hex digit and would otherwise be taken into the \xBF escape.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"CR LF", "Butang\r\nButtons\r\npieces.bmp\r\nboard.bmp\r\n"},
        {"LF", "Butang\nButtons\npieces.bmp\nboard.bmp\n"},
        {"CR", "Butang\rButtons\rpieces.bmp\rboard.bmp\r"},
        {"mixed", "Butang\rButtons\r\npieces.bmp\nboard.bmp"},
        {"last line unended", "Butang\r\nButtons\r\npieces.bmp\r\nboard.bmp"},
        {"further lines ignored", "Butang\nButtons\npieces.bmp\nboard.bmp\nmore\n\x01\x02\n"},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "Butang\r\nButtons\r\npieces.bmp\r\nboard.bmp\r\n"},
    };
    for (const auto& c : cases) {
        write(QStringLiteral("t.rbp"), c.bytes);
        const auto theme = readThemeFile(folder(), QStringLiteral("t.rbp"));
        // ASSERT ends the test here, so the fields below are not read from an empty result.
        ASSERT_TRUE(theme) << c.name;
        EXPECT_EQ(theme->malayName, QStringLiteral("Butang")) << c.name;
        EXPECT_EQ(theme->englishName, QStringLiteral("Buttons")) << c.name;
        EXPECT_EQ(theme->piecePath, folder() + QStringLiteral("/pieces.bmp")) << c.name;
        EXPECT_EQ(theme->boardPath, folder() + QStringLiteral("/board.bmp")) << c.name;
    }
}

TEST_F(ThemeFolderTest, UsesLinesVerbatimAndJoinsPathsWithOneSlash) {
    write(QStringLiteral(" piece sheet .bmp"), "x");
    QDir(folder()).mkdir(QStringLiteral("sub"));
    write(QStringLiteral("sub/board.bmp"), "x");
    // Spaces and tabs belong to the lines, and the second line is empty. An empty name is allowed,
    // unlike an empty path, which another test expects to be refused.
    write(QStringLiteral("t.rbp"), "  Batu \t\r\n\r\n piece sheet .bmp\r\nsub/board.bmp\r\n");
    const auto theme = readThemeFile(folder() + QStringLiteral("/"), QStringLiteral("t.rbp"));
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->malayName, QStringLiteral("  Batu \t"));
    EXPECT_EQ(theme->englishName, QString());
    EXPECT_EQ(theme->piecePath, folder() + QStringLiteral("/ piece sheet .bmp"));
    EXPECT_EQ(theme->boardPath, folder() + QStringLiteral("/sub/board.bmp"));
}

TEST_F(ThemeFolderTest, DecodesUtf8AndFallsBackToLatin1) {
    writePictures();
    write(QStringLiteral("utf8.rbp"), "Bat\xC3\xA9\nStone\npieces.bmp\nboard.bmp\n");
    // The byte E9 is é in Latin-1. In UTF-8 it opens a three-byte sequence, which the line end
    // that follows makes invalid, so the text must be decoded again as Latin-1.
    write(QStringLiteral("latin1.rbp"), "Bat\xE9\nStone\npieces.bmp\nboard.bmp\n");
    const auto utf8 = readThemeFile(folder(), QStringLiteral("utf8.rbp"));
    const auto latin1 = readThemeFile(folder(), QStringLiteral("latin1.rbp"));
    ASSERT_TRUE(utf8 && latin1);
    EXPECT_EQ(utf8->malayName, QString::fromUtf8("Bat\xC3\xA9"));
    EXPECT_EQ(latin1->malayName, QString::fromUtf8("Bat\xC3\xA9"));
}

TEST_F(ThemeFolderTest, SkipsFilesThatDoNotMakeATheme) {
    writePictures();
    QDir(folder()).mkdir(QStringLiteral("a folder"));
    // An empty fourth line would join to the folder itself, which is not a file. A path cut at its
    // NUL would become pieces.bmp, which does exist, so that case must be refused explicitly. Both
    // cases with NULs need literalBytes, or the text would end at the first one.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"three lines", "Butang\r\nButtons\r\npieces.bmp\r\n"},
        {"empty fourth line", "Butang\nButtons\npieces.bmp\n\n"},
        {"piece sheet missing", "Butang\nButtons\nnothing.bmp\nboard.bmp\n"},
        {"board picture missing", "Butang\nButtons\npieces.bmp\nnothing.bmp\n"},
        {"board picture a folder", "Butang\nButtons\npieces.bmp\na folder\n"},
        {"paths with trailing spaces", "Butang\nButtons\npieces.bmp \nboard.bmp\n"},
        {"binary", literalBytes("\x00\xff\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x01\x00\x01\x08\x02\x00\x00\x00")},
        {"NUL inside a path", literalBytes("Butang\nButtons\npieces.bmp\x00.x\nboard.bmp\n")},
    };
    for (const auto& c : cases) {
        write(QStringLiteral("t.rbp"), c.bytes);
        EXPECT_FALSE(readThemeFile(folder(), QStringLiteral("t.rbp"))) << c.name;
    }
    EXPECT_FALSE(readThemeFile(folder(), QStringLiteral("no such file.rbp")));
    // Here the folder is named as the theme file itself, while the case above names it as the
    // board picture.
    EXPECT_FALSE(readThemeFile(folder(), QStringLiteral("a folder")));
    // Pipes would block the reader for ever, whether named as the theme file or as a picture.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
    EXPECT_FALSE(readThemeFile(folder(), QStringLiteral("pipe")));
    // The other lines are valid, so the pipe named as the piece sheet is the only reason to refuse
    // this theme.
    write(QStringLiteral("t.rbp"), "Butang\nButtons\npipe\nboard.bmp\n");
    EXPECT_FALSE(readThemeFile(folder(), QStringLiteral("t.rbp")));
}

TEST_F(ThemeFolderTest, ReadsOnlyTheStartOfALargeFile) {
    writePictures();
    QByteArray bytes = "Butang\nButtons\npieces.bmp\nboard.bmp\n";
    // The added megabyte of AB bytes is not valid UTF-8 and lies after the four lines, where it
    // must not stop the theme from being accepted.
    bytes.append(QByteArray(1 << 20, '\xAB'));
    write(QStringLiteral("long tail.rbp"), bytes);
    EXPECT_TRUE(readThemeFile(folder(), QStringLiteral("long tail.rbp")));

    // Four lines that only end beyond what is read do not make a theme.
    QByteArray longName(kMaxThemeFileBytes, 'n');
    // The first name alone fills the limit, so not even its line end is among the bytes read.
    write(QStringLiteral("long name.rbp"), longName + "\nButtons\npieces.bmp\nboard.bmp\n");
    EXPECT_FALSE(readThemeFile(folder(), QStringLiteral("long name.rbp")));
    const QByteArray rest = "\nButtons\npieces.bmp\nboard.bmp\n";
    // The name is shortened by the 30 bytes of rest, so the last line end is exactly the last byte
    // read and the fourth line is known to be complete.
    write(QStringLiteral("ends at the limit.rbp"), QByteArray(kMaxThemeFileBytes - rest.size(), 'n') + rest + "more");
    EXPECT_TRUE(readThemeFile(folder(), QStringLiteral("ends at the limit.rbp")));
    // One more n pushes that line end just past the limit. The part read then ends in board.bmp
    // with no line end, which is accepted at the true end of a file but must be refused here,
    // because the line may have been cut short.
    write(QStringLiteral("one byte over.rbp"), QByteArray(kMaxThemeFileBytes - rest.size() + 1, 'n') + rest + "more");
    EXPECT_FALSE(readThemeFile(folder(), QStringLiteral("one byte over.rbp")));
}

}  // namespace
