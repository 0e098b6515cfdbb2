// Windows bitmap files built byte by byte, so that tests can damage any field.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace render_test {

inline void putU16(QByteArray& b, int at, std::uint32_t v) {
    b[at] = char(v & 0xff);
    b[at + 1] = char((v >> 8) & 0xff);
}

inline void putU32(QByteArray& b, int at, std::uint32_t v) {
    putU16(b, at, v & 0xffff);
    putU16(b, at + 2, v >> 16);
}

// Offsets of the fields of a bitmap with the common 40-byte header.
enum BitmapField {
    kPixelOffsetField = 10,
    kHeaderSizeField = 14,
    kWidthField = 18,
    kHeightField = 22,
    kBitCountField = 28,
    kCompressionField = 30,
};

// An uncompressed 24- or 32-bit bitmap of `pixels`, rows stored bottom-up, or top-down when
// `topDown` (a negative height).
inline QByteArray bitmapBytes(const QImage& pixels, int bitCount = 24, bool topDown = false) {
    const int width = pixels.width(), height = pixels.height();
    const int rowBytes = (width * bitCount + 31) / 32 * 4;
    QByteArray b(54 + rowBytes * height, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putU32(b, 2, std::uint32_t(b.size()));
    putU32(b, kPixelOffsetField, 54);
    putU32(b, kHeaderSizeField, 40);
    putU32(b, kWidthField, std::uint32_t(width));
    putU32(b, kHeightField, std::uint32_t(topDown ? -height : height));
    putU16(b, 26, 1);
    putU16(b, kBitCountField, std::uint32_t(bitCount));
    putU32(b, kCompressionField, 0);
    putU32(b, 34, std::uint32_t(rowBytes * height));
    for (int y = 0; y < height; ++y) {
        const int stored = topDown ? y : height - 1 - y;
        int at = 54 + stored * rowBytes;
        for (int x = 0; x < width; ++x) {
            const QRgb p = pixels.pixel(x, y);
            b[at++] = char(qBlue(p));
            b[at++] = char(qGreen(p));
            b[at++] = char(qRed(p));
            if (bitCount == 32) b[at++] = char(0);
        }
    }
    return b;
}

// The same picture with the old 12-byte header (16-bit width and height), 24 bits.
inline QByteArray coreBitmapBytes(const QImage& pixels) {
    const int width = pixels.width(), height = pixels.height();
    const int rowBytes = (width * 24 + 31) / 32 * 4;
    QByteArray b(26 + rowBytes * height, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putU32(b, 2, std::uint32_t(b.size()));
    putU32(b, kPixelOffsetField, 26);
    putU32(b, kHeaderSizeField, 12);
    putU16(b, 18, std::uint32_t(width));
    putU16(b, 20, std::uint32_t(height));
    putU16(b, 22, 1);
    putU16(b, 24, 24);
    for (int y = 0; y < height; ++y) {
        int at = 26 + (height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const QRgb p = pixels.pixel(x, y);
            b[at++] = char(qBlue(p));
            b[at++] = char(qGreen(p));
            b[at++] = char(qRed(p));
        }
    }
    return b;
}

// A small picture whose every pixel differs.
inline QImage smallPicture(int width = 5, int height = 3) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 50 + 3, y * 80 + 7, (x + y) * 30 + 11));
    return image;
}

}  // namespace render_test
