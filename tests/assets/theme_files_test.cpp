// The theme files shipped in Themes/: each .rbp names two real 24-bit Windows bitmaps
// that exist beside it, and the narrow key-colour sheets are cut cleanly.

#include "tests/assets/picture_checks.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// CRLF is turned into LF before the lone CR is; the other way round, each CRLF would become two
// line ends and push later lines to wrong indexes. One empty last element is dropped, so
// "a\r\nb\r\n" gives a and b, and empty input gives an empty list.
QStringList linesOf(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    text.replace("\r\n", "\n").replace('\r', '\n');
    QStringList lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

struct Theme {
    QString rbp;
    QStringList lines;
};

// A theme file that cannot be opened is left out without a failure here, so callers have to check
// how many themes came back.
std::vector<Theme> shippedThemes() {
    std::vector<Theme> themes;
    const QDir dir(sourcePath("Themes"));
    for (const QString& name : dir.entryList({"*.rbp"}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly)) themes.push_back({name, linesOf(f.readAll())});
    }
    return themes;
}

// Reads the depth from the file's own header, since a loaded QImage tells only its format in
// memory. Bytes 28 and 29 are little-endian: 24 and 0 give 24. The casts keep a byte of 128 or
// more from being sign-extended. An unreadable, short or non-BM file gives -1, which fails the
// comparison with 24.
int bitsPerPixel(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray head = f.read(30);
    if (head.size() < 30 || !head.startsWith("BM")) return -1;
    return static_cast<unsigned char>(head[28]) | static_cast<unsigned char>(head[29]) << 8;
}

TEST(ThemeFiles, EachNamesTwoExistingTwentyFourBitBitmaps) {
    const auto themes = shippedThemes();
    ASSERT_GE(themes.size(), 2u);
    int narrow = 0, wide = 0;
    for (const Theme& t : themes) {
        SCOPED_TRACE(t.rbp.toStdString());
        // Must stop the test, because indexes 0 to 3 are read below.
        ASSERT_GE(t.lines.size(), 4);
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(t.lines[i].trimmed().isEmpty()) << "line " << i + 1;
        const QString sheetPath = sourcePath("Themes/" + t.lines[2]);
        const QString boardPath = sourcePath("Themes/" + t.lines[3]);
        EXPECT_EQ(bitsPerPixel(sheetPath), 24);
        EXPECT_EQ(bitsPerPixel(boardPath), 24);
        const QImage sheet(sheetPath), board(boardPath);
        ASSERT_FALSE(sheet.isNull());
        ASSERT_FALSE(board.isNull());
        EXPECT_EQ(board.size(), QSize(529, 529));
        EXPECT_EQ(sheet.height(), 290);
        EXPECT_TRUE(sheet.width() == 29 || sheet.width() == 58) << sheet.width();
        (sheet.width() >= 58 ? wide : narrow)++;
    }
    EXPECT_GE(narrow, 1) << "a theme with a narrow key-colour sheet";
    EXPECT_GE(wide, 1) << "a theme with a wide sheet and transparency map";
}

class NarrowSheets : public ::testing::Test {
protected:
    void SetUp() override {
        for (const Theme& t : shippedThemes()) {
            // value() yields an empty string for a list that is too short, where [] would be out
            // of range; this fixture does not check the line count.
            QImage sheet(sourcePath("Themes/" + t.lines.value(2)));
            if (!sheet.isNull() && sheet.width() < 58) sheets.push_back(sheet.convertToFormat(QImage::Format_RGB32));
        }
        // With no sheets, the loop in the test would pass without checking anything.
        ASSERT_FALSE(sheets.empty());
    }
    std::vector<QImage> sheets;
};

// Each sprite's corners are its key colour (the piece stands clear of the edges), it
// draws something, and no drawn pixel is a near-miss of the key: smoothing against
// the key colour would leave a fringe of it around every piece on the board.
TEST_F(NarrowSheets, SpritesAreCutCleanlyAgainstTheirOwnKey) {
    for (const QImage& sheet : sheets) {
        QSet<QRgb> keys;
        for (int row = 0; row < 10; ++row) {
            SCOPED_TRACE(row);
            const int top = row * kSprite;
            // The key is taken anew for each sprite from its top-left pixel; for row 3 that is (0,
            // 87).
            const QRgb key = sheet.pixel(0, top);
            keys.insert(key);
            for (const auto& [x, y] : {std::pair{28, 0}, std::pair{0, 28}, std::pair{28, 28}})
                EXPECT_EQ(sheet.pixel(x, top + y), key);
            int drawn = 0;
            for (int y = 0; y < kSprite; ++y)
                for (int x = 0; x < kSprite; ++x) {
                    const QRgb c = sheet.pixel(x, top + y);
                    if (c == key) continue;
                    ++drawn;
                    // The distance sums the three channels' differences, so a pixel 40 away in
                    // each scores 120 and still fails.
                    ASSERT_GT(colourDistance(c, key), 120) << x << "," << y;
                }
            EXPECT_GT(drawn, 40);
        }
        EXPECT_GE(keys.size(), 2) << "the sheet shows that each sprite has its own key";
    }
}

}  // namespace
