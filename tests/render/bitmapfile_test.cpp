// Loading theme pictures: good files load pixel for pixel; damaged, truncated, hostile and
// non-picture files give a null picture and a one-line reason naming the file.
#include "render/bitmapfile.h"
#include "tests/render/bitmap_bytes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <climits>
#include <functional>

using namespace render;
using namespace render_test;

namespace {

// Each test gets its own temporary folder, deleted again with the fixture, so files of the same
// name in two tests never meet.
class BitmapFileTest : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile::remove(path);  // a new file rather than one rewritten in place, which some file systems flush
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes may still sit in QFile's buffer here. The file is closed as it goes out of
        // scope on return, so a caller that loads the returned path sees all of them.
        file.write(bytes);
        return path;
    }

    // Loads a file expected to be refused and checks the reason names it on one line.
    void expectRefused(const QString& path, const char* what) {
        // Every refusal must keep the same contract: a null image, and a reason that is not empty,
        // fits on one line and contains the path.
        QString error;
        const QImage image = loadBitmapFile(path, &error);
        EXPECT_TRUE(image.isNull()) << what;
        EXPECT_TRUE(error.contains(path)) << what << ": " << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1Char('\n'))) << what;
        EXPECT_FALSE(error.isEmpty()) << what;
    }

    QTemporaryDir dir;
};

TEST_F(BitmapFileTest, LoadsBitmapsPixelForPixelAsRgb32) {
    // Five pixels of 24 bits take 15 bytes, which are padded to 16, so a loader that forgot the
    // row padding would go wrong from the second row on.
    const QImage picture = smallPicture(5, 3);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"24 bits bottom-up", bitmapBytes(picture, 24)},
        {"24 bits top-down", bitmapBytes(picture, 24, true)},
        {"32 bits", bitmapBytes(picture, 32)},
        {"old 12-byte header", coreBitmapBytes(picture)},
    };
    for (const auto& c : cases) {
        // If a load fails and the message still says this, the loader refused the file without
        // giving a reason.
        QString error = QStringLiteral("untouched");
        const QImage loaded = loadBitmapFile(write(QStringLiteral("ok.bmp"), c.bytes), &error);
        ASSERT_FALSE(loaded.isNull()) << c.name << ": " << error.toStdString();
        EXPECT_EQ(loaded.format(), QImage::Format_RGB32) << c.name;
        // The 32-bit file has 0 in each pixel's fourth byte. QImage leaves that byte out when it
        // compares two RGB32 images, so it does not matter here.
        EXPECT_EQ(loaded, picture) << c.name;
    }
}

TEST_F(BitmapFileTest, AcceptsOtherFormatsQtReads) {
    const QImage picture = smallPicture(7, 4);
    const QString path = dir.filePath(QStringLiteral("board.png"));
    // Saved from ARGB32 so that the loader has to deliver RGB32 whatever the source format was.
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_ARGB32).save(path, "PNG"));
    QString error;
    const QImage loaded = loadBitmapFile(path, &error);
    EXPECT_EQ(loaded.format(), QImage::Format_RGB32);
    EXPECT_EQ(loaded, picture);
    // The content decides, not the name.
    const QString misnamed = write(QStringLiteral("board.bmp"), [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    EXPECT_EQ(loadBitmapFile(misnamed, &error), picture);
}

TEST_F(BitmapFileTest, RefusesMissingFilesAndFolders) {
    expectRefused(dir.filePath(QStringLiteral("nothing.bmp")), "missing file");
    QDir(dir.path()).mkdir(QStringLiteral("folder.bmp"));
    expectRefused(dir.filePath(QStringLiteral("folder.bmp")), "folder");
    // Callers may pass no error string, so a refusal must not write through the null pointer.
    EXPECT_TRUE(loadBitmapFile(dir.filePath(QStringLiteral("nothing.bmp")), nullptr).isNull());
    // A pipe would block the reader for ever.
    const QString pipe = dir.filePath(QStringLiteral("pipe.bmp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    expectRefused(pipe, "named pipe");
}

TEST_F(BitmapFileTest, RefusesNonPicturesAndTruncatedFiles) {
    // Six pixels take 18 bytes, padded to 20, so five rows make 100 bytes and the file 154.
    // Cutting 3 bytes from the end removes the 2 padding bytes and one colour byte of the last
    // stored row. Half the pixels means 54 + 50 = 104 bytes, which ends in the middle of the third
    // row.
    const QByteArray good = bitmapBytes(smallPicture(6, 5));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"text", QByteArrayLiteral("Butang-butang Bertaburan\r\nButtons\r\n")},
        {"just the signature", QByteArrayLiteral("BM")},
        {"file header only", good.left(14)},
        {"header cut short", good.left(30)},
        {"headers without pixels", good.left(54)},
        {"last row cut short", good.left(good.size() - 3)},
        {"half the pixels", good.left(54 + (good.size() - 54) / 2)},
    };
    for (const auto& c : cases) expectRefused(write(QStringLiteral("damaged.bmp"), c.bytes), c.name);
}

TEST_F(BitmapFileTest, RefusesHeadersClaimingImpossibleOrEnormousPictures) {
    // Each case starts from this valid file and changes just the fields it names, so the refusal
    // comes from those fields. The sizes matter: the headers take 54 bytes, so a pixel offset of
    // 20 points inside them, and a height of 50 claims 50 x 20 = 1000 bytes of rows where 100
    // exist.
    const QByteArray good = bitmapBytes(smallPicture(6, 5));
    using Patch = std::function<void(QByteArray&)>;
    const struct {
        const char* name;
        Patch patch;
    } cases[] = {
        {"100000 x 100000",
         [](QByteArray& b) {
             putU32(b, kWidthField, 100000);
             putU32(b, kHeightField, 100000);
         }},
        {"16384 x 16384 is too many pixels",
         [](QByteArray& b) {
             // This is 268,435,456 pixels with equal sides. The next two cases have one very long
             // side but few pixels, 16385 and 20000 in all.
             putU32(b, kWidthField, 16384);
             putU32(b, kHeightField, 16384);
         }},
        {"too wide",
         [](QByteArray& b) {
             putU32(b, kWidthField, 16385);
             putU32(b, kHeightField, 1);
         }},
        {"too tall top-down",
         [](QByteArray& b) {
             putU32(b, kWidthField, 1);
             // A negative height means rows stored top-down, and the cast keeps its bit pattern.
             // INT_MIN in the next case has no positive counterpart in an int, so simply negating
             // it would overflow.
             putU32(b, kHeightField, std::uint32_t(-20000));
         }},
        {"most negative height", [](QByteArray& b) { putU32(b, kHeightField, std::uint32_t(INT_MIN)); }},
        {"zero width", [](QByteArray& b) { putU32(b, kWidthField, 0); }},
        {"negative width", [](QByteArray& b) { putU32(b, kWidthField, std::uint32_t(-6)); }},
        {"zero height", [](QByteArray& b) { putU32(b, kHeightField, 0); }},
        {"enormous and compressed",
         [](QByteArray& b) {
             // Run-length data can be far smaller than the picture it describes, so the length of
             // the file alone cannot rule this size out.
             putU32(b, kWidthField, 60000);
             putU32(b, kHeightField, 60000);
             putU16(b, kBitCountField, 8);
             putU32(b, kCompressionField, 1);
         }},
        {"no bits per pixel", [](QByteArray& b) { putU16(b, kBitCountField, 0); }},
        {"7 bits per pixel", [](QByteArray& b) { putU16(b, kBitCountField, 7); }},
        {"64 bits per pixel", [](QByteArray& b) { putU16(b, kBitCountField, 64); }},
        {"JPEG inside", [](QByteArray& b) { putU32(b, kCompressionField, 4); }},
        {"PNG inside", [](QByteArray& b) { putU32(b, kCompressionField, 5); }},
        {"bit fields at 24 bits", [](QByteArray& b) { putU32(b, kCompressionField, 3); }},
        {"8-bit run lengths at 24 bits", [](QByteArray& b) { putU32(b, kCompressionField, 1); }},
        {"unknown compression", [](QByteArray& b) { putU32(b, kCompressionField, 0xffffffffu); }},
        {"header size 7", [](QByteArray& b) { putU32(b, kHeaderSizeField, 7); }},
        {"header size 4 GiB", [](QByteArray& b) { putU32(b, kHeaderSizeField, 0xffffffffu); }},
        {"pixels beyond the end", [](QByteArray& b) { putU32(b, kPixelOffsetField, 0x7fffffffu); }},
        {"pixels inside the header", [](QByteArray& b) { putU32(b, kPixelOffsetField, 20); }},
        {"rows claimed beyond the end", [](QByteArray& b) { putU32(b, kHeightField, 50); }},
    };
    for (const auto& c : cases) {
        // Patching the copy detaches it from the shared data, so good stays intact for the next
        // case.
        QByteArray bytes = good;
        c.patch(bytes);
        expectRefused(write(QStringLiteral("hostile.bmp"), bytes), c.name);
    }
}

// The checksum PNG chunks carry, worked out bit by bit: it starts from all ones and is inverted at
// the end.
std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (char ch : bytes) {
        // char may be signed, and without the cast a byte of 0x80 or more would be sign-extended
        // and disturb the upper 24 bits.
        crc ^= std::uint8_t(ch);
        // 0 minus the low bit gives all ones or zero, so the polynomial is mixed in just when the
        // bit shifted out is 1. For example, 2 becomes 1, while 1 becomes 0xedb88320.
        for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

TEST_F(BitmapFileTest, RefusesAPngClaimingAnEnormousSize) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(smallPicture().save(&buffer, "PNG"));
    // The IHDR chunk: length at 8, type at 12, width at 16, height at 20, its CRC at 29.
    ASSERT_EQ(png.mid(12, 4), QByteArrayLiteral("IHDR"));
    // PNG stores its numbers with the highest byte first, unlike the bitmap helpers: 100000 is
    // written as 00 01 86 a0.
    const auto putBigEndian = [&png](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = char((v >> (24 - 8 * i)) & 0xff);
    };
    putBigEndian(16, 100000);
    putBigEndian(20, 100000);
    // The checksum covers the 4 type bytes and the 13 data bytes, but not the length. It has to be
    // renewed after the size is changed, or a reader could refuse the file as damaged before
    // looking at its size.
    putBigEndian(29, crc32(png.mid(12, 17)));
    expectRefused(write(QStringLiteral("huge.png"), png), "enormous PNG");
}

}  // namespace
