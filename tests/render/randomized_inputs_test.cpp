// Thousands of random and mutated inputs, from fixed seeds, for everything that reads what a
// theme brings: theme files, picture files and piece sheets. Each result is checked against a
// plain model of the rules, and the whole run is meant for the sanitizer build too.
#include "tests/render/bitmap_bytes.h"
#include "render/bitmapfile.h"
#include "tests/render/sheets.h"
#include "render/sprites.h"
#include "render/themefiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <random>

using namespace render;
using namespace render_test;

namespace {

using Rng = std::mt19937;

int uniform(Rng& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

QByteArray randomBytes(Rng& rng, int size) {
    QByteArray b(size, '\0');
    for (char& ch : b) ch = char(uniform(rng, 0, 255));
    return b;
}

// A few edits of the kinds that damage files: flipped and overwritten bytes, inserted and
// removed runs, line ends, truncation and doubling.
QByteArray mutate(QByteArray b, Rng& rng) {
    static const char interesting[] = {0, 1, '\r', '\n', char(0x7f), char(0x80), char(0xff), 'B', 'M'};
    const int edits = uniform(rng, 1, 6);
    for (int e = 0; e < edits; ++e) {
        const int at = b.isEmpty() ? 0 : uniform(rng, 0, int(b.size()) - 1);
        switch (uniform(rng, 0, 7)) {
        case 0:
            if (!b.isEmpty()) b[at] = char(b[at] ^ (1 << uniform(rng, 0, 7)));
            break;
        case 1:
            if (!b.isEmpty()) b[at] = interesting[uniform(rng, 0, int(sizeof interesting) - 1)];
            break;
        case 2:
            b.insert(at, randomBytes(rng, uniform(rng, 1, 16)));
            break;
        case 3:
            b.remove(at, uniform(rng, 1, 16));
            break;
        case 4:
            b.insert(at,
                     uniform(rng, 0, 1) ? QByteArrayLiteral("\r\n") : QByteArray(1, uniform(rng, 0, 1) ? '\r' : '\n'));
            break;
        case 5:
            b.truncate(at);
            break;
        case 6:
            b.append(b.mid(at, uniform(rng, 1, 64)));
            break;
        default:  // a 32-bit field overwritten with an extreme value
            if (at + 4 <= b.size())
                putU32(b, at, uniform(rng, 0, 1) ? 0xffffffffu : std::uint32_t(uniform(rng, 0, 1 << 20)));
            break;
        }
    }
    return b;
}

// Each input goes into a new file: rewriting one in place makes some file systems flush it to
// disk every time, which would slow thousands of inputs down to a crawl.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile::remove(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The theme file rules, the long way round: line ends made uniform, then split.
std::optional<ThemeFile> modelThemeFile(const QString& folder, const QByteArray& content) {
    const bool cutShort = content.size() > kMaxThemeFileBytes;
    QByteArray text = content.left(kMaxThemeFileBytes);
    if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    QList<QByteArray> parts = text.split('\n');
    if (cutShort || parts.last().isEmpty())
        parts.removeLast();  // an unfinished line, or nothing after the last line end
    if (parts.size() < 4) return std::nullopt;
    parts = parts.mid(0, 4);
    bool utf8 = true;
    for (const QByteArray& p : parts) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        [[maybe_unused]] QString s = decoder(p);
        utf8 = utf8 && !decoder.hasError();
    }
    const auto decode = [utf8](const QByteArray& p) { return utf8 ? QString::fromUtf8(p) : QString::fromLatin1(p); };
    ThemeFile t{decode(parts[0]), decode(parts[1]), folder + "/" + decode(parts[2]), folder + "/" + decode(parts[3])};
    const auto exists = [](const QString& path) { return !path.contains(QChar(0)) && QFileInfo(path).isFile(); };
    if (!exists(t.piecePath) || !exists(t.boardPath)) return std::nullopt;
    return t;
}

// A theme file put together from random names, known or unknown picture names, random line
// ends and extra lines.
QByteArray assembledThemeFile(Rng& rng) {
    static const QByteArray ends[] = {"\r\n", "\n", "\r"};
    static const QByteArray pictures[] = {"p.bmp", "b.bmp", "x y.bmp", "\xC3\xA9.bmp", "missing.bmp", ""};
    QByteArray text = uniform(rng, 0, 9) == 0 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    const int lines = uniform(rng, 2, 6);
    for (int n = 0; n < lines; ++n) {
        QByteArray line = (n == 2 || n == 3) ? pictures[uniform(rng, 0, uniform(rng, 0, 3) ? 2 : 5)]
                                             : randomBytes(rng, uniform(rng, 0, 12));
        line.replace('\r', 'r').replace('\n', 'n');
        text += line;
        if (n + 1 < lines || uniform(rng, 0, 1)) text += ends[uniform(rng, 0, 2)];
    }
    return text;
}

TEST(RandomizedInputs, ThemeFilesFollowTheLineRules) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    for (const char* name : {"p.bmp", "b.bmp", "x y.bmp", "\xC3\xA9.bmp"})
        writeFile(dir.filePath(QString::fromUtf8(name)), "x");
    const QByteArray seeds[] = {
        "Butang\r\nButtons\r\np.bmp\r\nb.bmp\r\n",       "Batu\nStones\nx y.bmp\np.bmp", "A\rB\rb.bmp\rp.bmp\rC\r",
        "\xEF\xBB\xBF\xC3\xA9\n\n\xC3\xA9.bmp\nb.bmp\n", "\n\nb.bmp\r\nb.bmp\r\r\n",
    };
    Rng rng(20240611);
    int accepted = 0;
    for (int i = 0; i < 4000; ++i) {
        QByteArray content;
        switch (uniform(rng, 0, 9)) {
        case 0:
            content = randomBytes(rng, uniform(rng, 0, 200));
            break;
        case 1:
        case 2:
        case 3:
            content = assembledThemeFile(rng);
            break;
        default:
            content = mutate(seeds[uniform(rng, 0, 4)], rng);
            break;
        }
        if (uniform(rng, 0, 199) == 0)  // now and then, a file longer than what is read
            content = QByteArray(kMaxThemeFileBytes - uniform(rng, 0, 40), 'n') + content;
        writeFile(dir.filePath("t.rbp"), content);
        const auto got = readThemeFile(folder, "t.rbp");
        const auto expected = modelThemeFile(folder, content);
        ASSERT_EQ(got.has_value(), expected.has_value()) << "input " << i << ": " << content.toHex().toStdString();
        if (got) {
            ++accepted;
            EXPECT_EQ(got->malayName, expected->malayName) << i;
            EXPECT_EQ(got->englishName, expected->englishName) << i;
            EXPECT_EQ(got->piecePath, expected->piecePath) << i;
            EXPECT_EQ(got->boardPath, expected->boardPath) << i;
        }
    }
    EXPECT_GT(accepted, 600);  // the mutations must leave enough good files to compare
}

// An 8-bit bitmap compressed by run lengths: each row one run per two pixels, then the end
// of the row; the end of the picture at last.
QByteArray runLengthBitmap(int width, int height) {
    QByteArray runs;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; x += 2) {
            runs.append(char(std::min(2, width - x)));
            runs.append(char((x * 7 + y * 3) & 255));
        }
        runs.append('\0').append('\0');
    }
    runs.append('\0').append('\1');
    QByteArray b(54 + 1024, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putU32(b, kPixelOffsetField, 54 + 1024);
    putU32(b, kHeaderSizeField, 40);
    putU32(b, kWidthField, std::uint32_t(width));
    putU32(b, kHeightField, std::uint32_t(height));
    putU16(b, 26, 1);
    putU16(b, kBitCountField, 8);
    putU32(b, kCompressionField, 1);
    putU32(b, 34, std::uint32_t(runs.size()));
    for (int i = 0; i < 256; ++i) {
        b[54 + 4 * i] = char(i);
        b[54 + 4 * i + 1] = char(255 - i);
        b[54 + 4 * i + 2] = char(i / 2);
    }
    b.append(runs);
    putU32(b, 2, std::uint32_t(b.size()));
    return b;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(RandomizedInputs, PictureFilesLoadOrAreRefusedWithAReason) {
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.bmp");
    const QByteArray seeds[] = {
        bitmapBytes(smallPicture(7, 5)),
        bitmapBytes(smallPicture(3, 9), 32, true),
        coreBitmapBytes(smallPicture(4, 4)),
        runLengthBitmap(9, 6),
        encoded(smallPicture(6, 6).convertToFormat(QImage::Format_Indexed8), "BMP"),
        encoded(smallPicture(5, 5), "PNG"),
    };
    for (const QByteArray& seed : seeds) {
        writeFile(path, seed);
        QString error;
        ASSERT_FALSE(loadBitmapFile(path, &error).isNull()) << error.toStdString();
    }
    Rng rng(77031);
    int loaded = 0;
    for (int i = 0; i < 3000; ++i) {
        const QByteArray bytes = mutate(seeds[uniform(rng, 0, int(std::size(seeds)) - 1)], rng);
        writeFile(path, bytes);
        QString error;
        const QImage image = loadBitmapFile(path, &error);
        if (image.isNull()) {
            ASSERT_TRUE(error.contains(path)) << i << ": " << error.toStdString();
            ASSERT_FALSE(error.contains('\n')) << i;
        } else {
            ++loaded;
            ASSERT_EQ(image.format(), QImage::Format_RGB32) << i;
            ASSERT_GT(image.width(), 0) << i;
            ASSERT_LE(image.width(), kMaxPictureSide) << i;
            ASSERT_LE(image.height(), kMaxPictureSide) << i;
            ASSERT_LE(qint64(image.width()) * image.height(), kMaxPicturePixels) << i;
        }
    }
    EXPECT_GT(loaded, 100);
}

// A random sheet: odd sizes around the boundaries that matter, few colours (so that key
// colours repeat inside pieces) or many, in one of several image formats.
QImage randomSheet(Rng& rng) {
    static const int widths[] = {0, 1, 2, 28, 29, 30, 57, 58, 59};
    static const int heights[] = {0, 1, 28, 29, 30, 289, 290, 291};
    const int width = uniform(rng, 0, 2) ? widths[uniform(rng, 0, 8)] : uniform(rng, 0, 70);
    const int height = uniform(rng, 0, 2) ? heights[uniform(rng, 0, 7)] : uniform(rng, 0, 320);
    if (width == 0 || height == 0) return uniform(rng, 0, 1) ? QImage() : QImage(width, height, QImage::Format_RGB32);
    const bool fewColours = uniform(rng, 0, 1);
    QImage sheet(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = fewColours ? qRgba(uniform(rng, 0, 1) * 255, 0, uniform(rng, 0, 1) * 128, 255) : QRgb(rng());
    }
    static const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32,     QImage::Format_RGB888,
                                             QImage::Format_RGB16, QImage::Format_Grayscale8, QImage::Format_Mono};
    return sheet.convertToFormat(formats[uniform(rng, 0, int(std::size(formats)) - 1)]);
}

// The sheet rules pixel by pixel, read through QImage::pixel on the sheet as RGB32.
void expectPreparedLikeTheRules(const SpriteSheet& sprites, const QImage& input, int i) {
    const QImage sheet = input.convertToFormat(QImage::Format_RGB32);
    const int w = sheet.width(), h = sheet.height();
    ASSERT_EQ(sprites.useAlphaBlend(), w >= 58) << i;
    for (int y = 0; y < 290; ++y)
        for (int c = 0; c < 29; ++c) {
            const int k = y * 29 + c;
            if (sprites.useAlphaBlend()) {
                const bool present = y < h;
                const int a = present ? qRed(sheet.pixel(c + 29, y)) : 255;
                const QRgb colour = present ? sheet.pixel(c, y) : 0;
                ASSERT_EQ(sprites.blendTables().weight[k], std::uint32_t(a)) << i << " k " << k;
                ASSERT_EQ(sprites.blendTables().redPart[k], std::uint32_t(qRed(colour) * (255 - a))) << i << " k " << k;
                ASSERT_EQ(sprites.blendTables().greenPart[k], std::uint32_t(qGreen(colour) * (255 - a)) << 8)
                    << i << " k " << k;
                ASSERT_EQ(sprites.blendTables().bluePart[k], std::uint32_t(qBlue(colour) * (255 - a)) << 16)
                    << i << " k " << k;
            } else {
                const int top = y - y % 29;
                const bool opaque =
                    y < h && c < w && top < h && (sheet.pixel(c, y) & 0xffffff) != (sheet.pixel(0, top) & 0xffffff);
                ASSERT_EQ(sprites.maskSheet().pixel(c, y), opaque ? 0xff000000u : 0xffffffffu)
                    << i << " at " << c << "," << y;
                ASSERT_EQ(sprites.maskSheet().pixel(c + 29, y), opaque ? sheet.pixel(c, y) : 0xff000000u)
                    << i << " at " << c << "," << y;
            }
        }
}

TEST(RandomizedInputs, PieceSheetsOfAnyShapePrepareByTheRulesAndDrawInsideTheirSquare) {
    Rng rng(5551212);
    const QImage background = patternedBackground(40, 36);
    // One sheet for every input, as the window keeps one across themes: nothing of an earlier
    // sheet may show through a later one.
    SpriteSheet sprites;
    for (int i = 0; i < 1500; ++i) {
        const QImage sheet = randomSheet(rng);
        sprites.preparePieceSheet(sheet);
        expectPreparedLikeTheRules(sprites, sheet, i);
        if (testing::Test::HasFatalFailure()) return;

        // Drawn anywhere, a sprite or guide frame touches only its own 29 x 29 square.
        QImage target = background;
        const int row = uniform(rng, -2, 11), frame = uniform(rng, -1, 4);
        const int x = uniform(rng, -20, 60), y = uniform(rng, -20, 56);
        if (uniform(rng, 0, 1))
            sprites.drawPieceSprite(target, row, x, y);
        else
            drawGuideFrame(target, sheet, frame, x, y);
        for (int py = 0; py < 36; ++py)
            for (int px = 0; px < 40; ++px) {
                if (std::abs(px - x) <= 14 && std::abs(py - y) <= 14) continue;
                ASSERT_EQ(target.pixel(px, py), background.pixel(px, py)) << i << " at " << px << "," << py;
            }
    }
}

}  // namespace
