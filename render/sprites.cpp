#include "render/sprites.h"

#include <algorithm>

namespace render {

namespace {

constexpr int kHalf = kSpriteSize / 2;  // 14: a sprite covers centre-14 .. centre+14

// Windows colour values keep red in bits 0-7, green in 8-15 and blue in 16-23.
constexpr std::uint32_t kColourRed = 0x0000ffu;
constexpr std::uint32_t kColourGreen = 0x00ff00u;
constexpr std::uint32_t kColourBlue = 0xff0000u;

constexpr QRgb kWhite = 0xffffffffu;
constexpr QRgb kBlack = 0xff000000u;
constexpr QRgb kRgbBits = 0x00ffffffu;

// The Windows colour value of a QRgb pixel, its channels taken apart one by one.
std::uint32_t colourValue(QRgb pixel) {
    return std::uint32_t(qRed(pixel)) | std::uint32_t(qGreen(pixel)) << 8 | std::uint32_t(qBlue(pixel)) << 16;
}

QImage asRgb32(const QImage& image) {
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

void ensureRgb32(QImage& target) {
    if (target.format() != QImage::Format_RGB32) target.convertTo(QImage::Format_RGB32);
}

// A fully transparent mask sheet: white mask, black image.
QImage transparentMaskSheet() {
    QImage maskSheet(kWideSheetWidth, kSheetRows, QImage::Format_RGB32);
    for (int y = 0; y < kSheetRows; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(maskSheet.scanLine(y));
        std::fill(line, line + kSpriteSize, kWhite);
        std::fill(line + kSpriteSize, line + kWideSheetWidth, kBlack);
    }
    return maskSheet;
}

// The part of a 29-pixel span starting at `origin` that lies inside 0..limit-1, as offsets
// into the span. Coordinates come from the mouse too, so the arithmetic is kept wide.
struct Span {
    int begin = 0, end = 0;
    bool empty() const { return begin >= end; }
};

Span clipSpan(qint64 origin, int limit) {
    Span s;
    s.begin = int(std::clamp<qint64>(-origin, 0, kSpriteSize));
    s.end = int(std::clamp<qint64>(qint64(limit) - origin, 0, kSpriteSize));
    return s;
}

// The pixel (x, y) of a 32-bit image's pixel rows, which must lie inside the image.
QRgb* targetPixel(uchar* base, qsizetype stride, qint64 x, qint64 y) {
    return reinterpret_cast<QRgb*>(base + y * stride) + x;
}

// A 29 x 29 raster copy centred at (x, y): AND with the mask, then OR with the image, both
// taken from `source` starting at row `sourceRow`, the mask from column `maskColumn` and the
// image from column `imageColumn`. Whatever the source lacks is left untouched, as if
// transparent. The result is kept opaque, whatever the source's alpha bits.
void maskedCopy(QImage& target, const QImage& source, qint64 sourceRow, int imageColumn, int maskColumn, int x, int y) {
    if (target.isNull()) return;
    ensureRgb32(target);
    const Span cols = clipSpan(qint64(x) - kHalf, target.width());
    const Span rows = clipSpan(qint64(y) - kHalf, target.height());
    if (cols.empty() || rows.empty()) return;
    // The source's own width and height limit what can be read from it.
    const int widest = std::max(maskColumn, imageColumn);
    const int sourceCols = int(std::clamp<qint64>(source.width() - widest, 0, kSpriteSize));
    const int colEnd = std::min(cols.end, sourceCols);
    uchar* base = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (int row = rows.begin; row < rows.end; ++row) {
        const qint64 sy = sourceRow + row;
        if (sy < 0 || sy >= source.height()) continue;
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(int(sy)));
        const QRgb* mask = in + maskColumn + cols.begin;
        const QRgb* image = in + imageColumn + cols.begin;
        QRgb* out = targetPixel(base, stride, qint64(x) - kHalf + cols.begin, qint64(y) - kHalf + row);
        for (int i = 0; i < colEnd - cols.begin; ++i) out[i] = ((out[i] & mask[i]) | image[i]) | kBlack;
    }
}

}  // namespace

SpriteSheet::SpriteSheet() : maskSheet_(transparentMaskSheet()), blendTables_(std::make_unique<BlendTables>()) {}

void SpriteSheet::createBitmaps(int boardSide) {
    const int side = std::max(boardSide, 0);
    backgroundBitmap_ = QImage(side, side, QImage::Format_RGB32);
    backgroundBitmap_.fill(kBlack);
    maskSheet_ = transparentMaskSheet();
}

void SpriteSheet::prepareNarrowSheet(const QImage& sheet) {
    const int width = sheet.width();
    const int height = sheet.height();
    QRgb key = 0;
    bool keyKnown = false;
    for (int y = 0; y < kSheetRows; ++y) {
        const bool rowPresent = y < height && width > 0;
        const QRgb* in = rowPresent ? reinterpret_cast<const QRgb*>(sheet.constScanLine(y)) : nullptr;
        if (y % kSpriteSize == 0) {
            keyKnown = rowPresent;
            key = keyKnown ? (in[0] & kRgbBits) : 0;
        }
        QRgb* out = reinterpret_cast<QRgb*>(maskSheet_.scanLine(y));
        for (int c = 0; c < kSpriteSize; ++c) {
            const bool opaque = keyKnown && rowPresent && c < width && (in[c] & kRgbBits) != key;
            out[c] = opaque ? kBlack : kWhite;
            out[c + kSpriteSize] = opaque ? (in[c] | kBlack) : kBlack;
        }
    }
}

void SpriteSheet::prepareWideSheet(const QImage& sheet) {
    BlendTables& blendTables = *blendTables_;
    const int height = sheet.height();
    for (int y = 0; y < kSheetRows; ++y) {
        const QRgb* in = y < height ? reinterpret_cast<const QRgb*>(sheet.constScanLine(y)) : nullptr;
        for (int c = 0; c < kSpriteSize; ++c) {
            const int k = y * kSpriteSize + c;
            if (!in) {
                blendTables.weight[k] = 255;
                blendTables.redPart[k] = blendTables.greenPart[k] = blendTables.bluePart[k] = 0;
                continue;
            }
            const std::uint32_t colour = colourValue(in[c]);
            const std::uint32_t shown = 255u - std::uint32_t(qRed(in[c + kSpriteSize]));
            blendTables.weight[k] = 255u - shown;
            blendTables.redPart[k] = (colour & kColourRed) * shown;
            blendTables.greenPart[k] = (colour & kColourGreen) * shown;
            blendTables.bluePart[k] = (colour & kColourBlue) * shown;
        }
    }
}

void SpriteSheet::blendedSprite(QImage& target, int row, int x, int y) const {
    ensureRgb32(target);
    const Span cols = clipSpan(qint64(x) - kHalf, target.width());
    const Span rows = clipSpan(qint64(y) - kHalf, target.height());
    if (cols.empty() || rows.empty()) return;
    uchar* base = target.bits();
    const qsizetype stride = target.bytesPerLine();
    const BlendTables& t = *blendTables_;
    for (int r = rows.begin; r < rows.end; ++r) {
        QRgb* out = targetPixel(base, stride, qint64(x) - kHalf + cols.begin, qint64(y) - kHalf + r);
        const int k0 = (kSpriteSize * row + r) * kSpriteSize + cols.begin;
        for (int i = 0; i < cols.end - cols.begin; ++i) {
            const int k = k0 + i;
            const std::uint32_t a = t.weight[k];
            // Each part table read in units of its own channel.
            const std::uint32_t spriteRed = t.redPart[k];
            const std::uint32_t spriteGreen = t.greenPart[k] >> 8;
            const std::uint32_t spriteBlue = t.bluePart[k] >> 16;
            const QRgb d = out[i];
            const std::uint32_t red = (spriteRed + std::uint32_t(qRed(d)) * a) / 255u;
            const std::uint32_t green = (spriteGreen + std::uint32_t(qGreen(d)) * a) / 255u;
            const std::uint32_t blue = (spriteBlue + std::uint32_t(qBlue(d)) * a) / 255u;
            out[i] = qRgb(int(red), int(green), int(blue));
        }
    }
}

void SpriteSheet::preparePieceSheet(const QImage& sheet) {
    useAlphaBlend_ = sheet.width() >= kWideSheetWidth;
    // Only the top-left 58 x 290 is ever read; a large sheet is not converted whole.
    const bool larger = sheet.width() > kWideSheetWidth || sheet.height() > kSheetRows;
    const QImage rgb = asRgb32(
        larger ? sheet.copy(0, 0, std::min(sheet.width(), kWideSheetWidth), std::min(sheet.height(), kSheetRows))
               : sheet);
    if (useAlphaBlend_)
        prepareWideSheet(rgb);
    else
        prepareNarrowSheet(rgb);
}

void SpriteSheet::applyTheme(const QImage& boardPicture, const QImage& piecePicture) {
    if (!boardPicture.isNull() && !backgroundBitmap_.isNull()) {
        const QImage stretched =
            asRgb32(boardPicture).scaled(backgroundBitmap_.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        backgroundBitmap_ = asRgb32(stretched);
    }
    preparePieceSheet(piecePicture);
}

void SpriteSheet::drawPieceSprite(QImage& target, int row, int x, int y) const {
    if (row < 0 || row >= kSpriteCount || target.isNull()) return;
    if (useAlphaBlend_) {
        blendedSprite(target, row, x, y);
    } else {
        maskedCopy(target, maskSheet_, qint64(kSpriteSize) * row, kSpriteSize, 0, x, y);
    }
}

void drawGuideFrame(QImage& target, const QImage& guideImage, int frame, int x, int y) {
    if (frame < 0 || target.isNull()) return;
    // Drawn on every paint for each highlighted cell: a picture with an alpha channel is read
    // as it stands (the copy ignores alpha) rather than converted each time.
    const QImage::Format format = guideImage.format();
    const bool direct = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
    maskedCopy(target, direct ? guideImage : asRgb32(guideImage), qint64(kSpriteSize) * frame, 0, kSpriteSize, x, y);
}

}  // namespace render
