#include "render/bitmapfile.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "render/regularfile.h"

namespace render {

namespace {

// Bitmap header fields, little-endian, at fixed offsets from the start of the file.
constexpr int kFileHeaderSize = 14;
constexpr int kCoreHeaderSize = 12;  // the old OS/2 header: 16-bit width and height
constexpr int kHeaderPeekSize = kFileHeaderSize + 40;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

std::uint32_t readU16(const QByteArray& b, int at) {
    return std::uint32_t(uchar(b[at])) | std::uint32_t(uchar(b[at + 1])) << 8;
}

std::uint32_t readU32(const QByteArray& b, int at) { return readU16(b, at) | readU16(b, at + 2) << 16; }

std::int32_t readI32(const QByteArray& b, int at) { return std::int32_t(readU32(b, at)); }

std::optional<QString> checkDimensions(qint64 width, qint64 height) {
    if (width <= 0 || height <= 0) return QStringLiteral("the picture has no pixels (%1 x %2)").arg(width).arg(height);
    if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels)
        return QStringLiteral("the picture claims %1 x %2 pixels, more than accepted").arg(width).arg(height);
    return std::nullopt;
}

// Checks a Windows bitmap's headers against what the file can hold, before anything is
// decoded; returns the reason to refuse it, if any. Otherwise sets *extent to the number of
// bytes from the start of the file that the picture can take: nothing beyond is read.
std::optional<QString> checkBitmapHeader(const QByteArray& head, qint64 fileSize, qint64* extent) {
    if (head.size() < kFileHeaderSize + 4) return QStringLiteral("the bitmap header is truncated");
    const std::uint32_t pixelOffset = readU32(head, 10);
    const std::uint32_t infoSize = readU32(head, kFileHeaderSize);
    qint64 width = 0, height = 0;
    std::uint32_t bitCount = 0, compression = kRgb;
    if (infoSize == kCoreHeaderSize) {
        if (head.size() < kFileHeaderSize + kCoreHeaderSize) return QStringLiteral("the bitmap header is truncated");
        width = readU16(head, 18);
        height = readU16(head, 20);
        bitCount = readU16(head, 24);
    } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124) {
        if (head.size() < kFileHeaderSize + 40) return QStringLiteral("the bitmap header is truncated");
        width = readI32(head, 18);
        height = readI32(head, 22);
        if (height < 0) height = -height;  // rows stored top to bottom
        bitCount = readU16(head, 28);
        compression = readU32(head, 30);
    } else {
        return QStringLiteral("unknown bitmap header (size %1)").arg(infoSize);
    }
    if (qint64(kFileHeaderSize) + infoSize > fileSize) return QStringLiteral("the bitmap header is truncated");
    if (auto bad = checkDimensions(width, height)) return bad;

    const bool depthKnown =
        bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
    if (!depthKnown) return QStringLiteral("unsupported bitmap depth of %1 bits").arg(bitCount);
    const bool compressionFits = compression == kRgb || (compression == kRle8 && bitCount == 8) ||
                                 (compression == kRle4 && bitCount == 4) ||
                                 (compression == kBitFields && (bitCount == 16 || bitCount == 32));
    if (!compressionFits)
        return QStringLiteral("unsupported bitmap compression %1 at %2 bits").arg(compression).arg(bitCount);
    if (pixelOffset < kFileHeaderSize + infoSize || pixelOffset > fileSize)
        return QStringLiteral("the bitmap's pixel data lies outside the file");
    if (compression == kRgb || compression == kBitFields) {
        // Rows are padded to whole 32-bit words; all of them must be in the file.
        const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
        *extent = qint64(pixelOffset) + rowBytes * height;
        if (*extent > fileSize) return QStringLiteral("the file is truncated");
    } else {
        // Run lengths take two bytes a pixel at the most (runs of one), an end mark a row and
        // one for the picture.
        *extent = std::min(fileSize, qint64(pixelOffset) + 2 * width * height + 2 * height + 2);
    }
    return std::nullopt;
}

QImage failure(const QString& path, const QString& reason, QString* error) {
    if (error) *error = QStringLiteral("Cannot load the picture \"%1\": %2").arg(path, reason);
    return QImage();
}

}  // namespace

QImage loadBitmapFile(const QString& path, QString* error) {
    RegularFile file;
    QString reason;
    if (!file.open(path, &reason)) return failure(path, reason, error);
    const qint64 fileSize = file.size();
    if (fileSize == 0) return failure(path, QStringLiteral("the file is empty"), error);

    // The whole picture is read into memory first, and no more of the file than it can take.
    QByteArray bytes = file.read(kHeaderPeekSize);
    qint64 extent = fileSize;
    if (bytes.startsWith("BM")) {
        if (auto bad = checkBitmapHeader(bytes, fileSize, &extent)) return failure(path, *bad, error);
    } else if (fileSize > kMaxPictureFileBytes) {
        return failure(path, QStringLiteral("the file is larger than any picture accepted"), error);
    }
    bytes += file.read(extent - bytes.size());

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize claimed = reader.size();
    if (claimed.isValid()) {
        if (auto bad = checkDimensions(claimed.width(), claimed.height())) return failure(path, *bad, error);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        const QString why = reader.error() == QImageReader::UnsupportedFormatError
                                ? QStringLiteral("not a picture format that can be read")
                                : reader.errorString();
        return failure(path, why, error);
    }
    if (auto bad = checkDimensions(image.width(), image.height())) return failure(path, *bad, error);
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace render
