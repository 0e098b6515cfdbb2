#include "render/devicesprites.h"

#include <algorithm>
#include <cmath>

#include "render/sprites.h"

namespace render {

namespace {

constexpr QRgb kBlack = 0xff000000u;

QImage asRgb32(const QImage& image) {
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

// `image` grown by `right` columns and `bottom` rows that repeat its last ones.
QImage padded(const QImage& image, int right, int bottom) {
    if (right == 0 && bottom == 0) return image;
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(source.width() + right, source.height() + bottom, source.format());
    for (int y = 0; y < out.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(std::min(y, source.height() - 1)));
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        std::copy(in, in + source.width(), line);
        std::fill(line + source.width(), line + out.width(), in[source.width() - 1]);
    }
    return out;
}

// The fewest columns to add to `length` pixels so that, scaled by `factor`, they come to
// whole pixels and at least `needed` of them; -1 when none of a few dozen do.
int paddingFor(int length, double factor, int needed) {
    for (int extra = 0; extra <= 64; ++extra) {
        const double scaled = (length + extra) * factor;
        if (std::abs(scaled - std::round(scaled)) < 1e-9 && std::round(scaled) >= needed) return extra;
    }
    return -1;
}

// `source` stretched smoothly so that its whole extent covers `target` window pixels on a
// screen of `ratio`, as `pixels` of the screen (the last one may be covered only partly). The
// scale is exact: a board's lines land where the sprites' centres do at every ratio. Where a
// whole number of pixels cannot be had, the picture is stretched to `pixels` as it is.
QImage stretched(const QImage& source, QSizeF target, QSize pixels) {
    const double fx = target.width() / source.width(), fy = target.height() / source.height();
    const int px = paddingFor(source.width(), fx, pixels.width());
    const int py = paddingFor(source.height(), fy, pixels.height());
    if (px < 0 || py < 0) return source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage grown = padded(source, px, py);
    const QSize whole(int(std::round(grown.width() * fx)), int(std::round(grown.height() * fy)));
    return grown.scaled(whole, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).copy(QRect(QPoint(0, 0), pixels));
}

QSize devicePixels(QSize size, qreal ratio) {
    return QSize(int(std::ceil(size.width() * ratio - 1e-9)), int(std::ceil(size.height() * ratio - 1e-9)));
}

// One pixel of a picture drawn by blending: its colour and how much of what lies under it
// shows through (255: all of it).
struct Texel {
    QRgb colour = 0;
    int weight = 255;
};

// The sprites of a sheet or frames of a guide picture, `side` pixels each, as texels.
using TexelReader = Texel (*)(const QImage& picture, int side, int index, int column, int row);

// A piece sheet: colours in the first `side` columns, then (a wide sheet, at least twice as
// wide) a map whose red is the weight; a narrower sheet has each sprite's top-left pixel as
// its key colour. Whatever the sheet lacks is transparent.
Texel sheetTexel(const QImage& sheet, int side, int index, int column, int row) {
    const int y = index * side + row;
    if (y >= sheet.height() || column >= sheet.width()) return {};
    const QRgb* line = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
    if (sheet.width() >= 2 * side) return {line[column], qRed(line[column + side])};
    const QRgb key = reinterpret_cast<const QRgb*>(sheet.constScanLine(index * side))[0];
    const bool clear = (line[column] & 0xffffffu) == (key & 0xffffffu);
    return {line[column], clear ? 255 : 0};
}

// The guide picture: the image in the first `side` columns, its mask (white where clear)
// beside it.
Texel guideTexel(const QImage& guide, int side, int index, int column, int row) {
    const int y = index * side + row;
    if (y >= guide.height() || column + side >= guide.width()) return {};
    const QRgb* line = reinterpret_cast<const QRgb*>(guide.constScanLine(y));
    return {line[column], qRed(line[column + side])};
}

// `count` pictures of `picture` (drawn at `scale` pixels per window pixel), ready to blend at
// `side` pixels each: exactly as they stand at their own size, else scaled smoothly with
// their opacity.
BlendSprites blendSprites(const QImage& picture, int scale, int count, TexelReader read, int side) {
    const int own = kSpriteSize * scale;
    const QImage rgb = asRgb32(picture);
    BlendSprites out;
    out.side = side;
    out.count = count;
    const std::size_t n = std::size_t(side) * side * count;
    out.red.assign(n, 0);
    out.green.assign(n, 0);
    out.blue.assign(n, 0);
    out.weight.assign(n, 255);
    for (int index = 0; index < count; ++index) {
        if (side == own) {
            for (int row = 0; row < side; ++row) {
                for (int column = 0; column < side; ++column) {
                    const Texel t = read(rgb, own, index, column, row);
                    const std::size_t k = (std::size_t(index) * side + row) * side + column;
                    const std::uint32_t shown = 255u - std::uint32_t(t.weight);
                    out.weight[k] = std::uint32_t(t.weight);
                    out.red[k] = std::uint32_t(qRed(t.colour)) * shown;
                    out.green[k] = std::uint32_t(qGreen(t.colour)) * shown;
                    out.blue[k] = std::uint32_t(qBlue(t.colour)) * shown;
                }
            }
            continue;
        }
        // Scaled with its colours weighted by their opacity, so that no colour of a clear
        // pixel bleeds into the edge.
        QImage sprite(own, own, QImage::Format_ARGB32_Premultiplied);
        for (int row = 0; row < own; ++row) {
            QRgb* line = reinterpret_cast<QRgb*>(sprite.scanLine(row));
            for (int column = 0; column < own; ++column) {
                const Texel t = read(rgb, own, index, column, row);
                const int alpha = 255 - t.weight;
                const auto times = [alpha](int c) { return (c * alpha + 127) / 255; };
                line[column] = qRgba(times(qRed(t.colour)), times(qGreen(t.colour)), times(qBlue(t.colour)), alpha);
            }
        }
        const QImage small = sprite.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int row = 0; row < side; ++row) {
            const QRgb* line = reinterpret_cast<const QRgb*>(small.constScanLine(row));
            for (int column = 0; column < side; ++column) {
                const QRgb p = line[column];
                const int alpha = qAlpha(p);
                const std::size_t k = (std::size_t(index) * side + row) * side + column;
                out.weight[k] = std::uint32_t(255 - alpha);
                out.red[k] = std::uint32_t(std::min(qRed(p), alpha)) * 255u;
                out.green[k] = std::uint32_t(std::min(qGreen(p), alpha)) * 255u;
                out.blue[k] = std::uint32_t(std::min(qBlue(p), alpha)) * 255u;
            }
        }
    }
    return out;
}

// The drawing of `pair` for a ratio, and how many pixels it has per window pixel: the 2x
// one above ratio 1 when there is one.
std::pair<QImage, int> sourceFor(const PicturePair& pair, qreal ratio) {
    if (ratio > 1.0 && !pair.twoX.isNull()) return {pair.twoX, 2};
    return {pair.oneX, 1};
}

}  // namespace

QString twoXPath(const QString& path) {
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash + 1) return path + QStringLiteral("@2x");  // no ending, or a hidden file's dot
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

void BlendSprites::draw(QImage& target, int index, int left, int top) const {
    if (index < 0 || index >= count || target.isNull()) return;
    if (target.format() != QImage::Format_RGB32) target.convertTo(QImage::Format_RGB32);
    const int c0 = std::max(0, -left), c1 = std::min(side, target.width() - left);
    const int r0 = std::max(0, -top), r1 = std::min(side, target.height() - top);
    if (c0 >= c1 || r0 >= r1) return;
    for (int r = r0; r < r1; ++r) {
        QRgb* out = reinterpret_cast<QRgb*>(target.scanLine(top + r)) + left;
        const std::size_t k0 = (std::size_t(index) * side + r) * side;
        for (int c = c0; c < c1; ++c) {
            const std::size_t k = k0 + c;
            const std::uint32_t a = weight[k];
            const QRgb d = out[c];
            out[c] = qRgb(int((red[k] + std::uint32_t(qRed(d)) * a) / 255u),
                          int((green[k] + std::uint32_t(qGreen(d)) * a) / 255u),
                          int((blue[k] + std::uint32_t(qBlue(d)) * a) / 255u));
        }
    }
}

void DeviceSprites::setBoard(const PicturePair& board) {
    board_ = board;
    boardChanged_ = true;
}

void DeviceSprites::setPieces(const PicturePair& sheet) {
    sheet_ = sheet;
    sheetChanged_ = true;
}

void DeviceSprites::setGuide(const PicturePair& guide) {
    guide_ = guide;
    guideChanged_ = true;
}

bool DeviceSprites::prepare(qreal ratio, int side) {
    const bool screenChanged = ratio != ratio_ || side != side_;
    if (!screenChanged && !boardChanged_ && !sheetChanged_ && !guideChanged_) return false;
    ratio_ = ratio;
    side_ = side;
    spriteSide_ = std::max(1, int(std::lround(kSpriteSize * ratio)));

    if (screenChanged || boardChanged_) {
        const auto [picture, scale] = sourceFor(board_, ratio);
        const QSize pixels = devicePixels(QSize(side, side), ratio);
        if (picture.isNull()) {
            background_ = QImage(pixels, QImage::Format_RGB32);
            background_.fill(kBlack);
        } else if (ratio == 1.0) {
            // The board exactly as sprites.h's background: the same smooth stretch.
            background_ = asRgb32(asRgb32(picture).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        } else if (picture.size() == pixels && ratio == scale) {
            background_ = asRgb32(picture);
        } else {
            background_ = asRgb32(stretched(picture, QSizeF(side * ratio, side * ratio), pixels));
        }
        background_.setDevicePixelRatio(ratio);
    }
    if (screenChanged || sheetChanged_) {
        const auto [picture, scale] = sourceFor(sheet_, ratio);
        pieces_ = blendSprites(picture, scale, kSpriteCount, sheetTexel, spriteSide_);
    }
    if (screenChanged || guideChanged_) {
        const auto [picture, scale] = sourceFor(guide_, ratio);
        guideFrames_ = blendSprites(picture, scale, 3, guideTexel, spriteSide_);
    }
    boardChanged_ = sheetChanged_ = guideChanged_ = false;
    return true;
}

QRect DeviceSprites::spriteArea(int x, int y) const {
    // At 1x a sprite covers x-14 .. x+14: its middle is the middle of pixel x.
    const double half = spriteSide_ / 2.0;
    const auto start = [&](int at) { return int(std::floor(ratio_ * (at + 0.5) - half + 0.5)); };
    return QRect(start(x), start(y), spriteSide_, spriteSide_);
}

void DeviceSprites::drawPiece(QImage& target, int row, int x, int y) const {
    const QRect area = spriteArea(x, y);
    pieces_.draw(target, row, area.left(), area.top());
}

void DeviceSprites::drawGuide(QImage& target, int frame, int x, int y) const {
    const QRect area = spriteArea(x, y);
    guideFrames_.draw(target, frame, area.left(), area.top());
}

QImage pictureForRatio(const PicturePair& pair, QSize size, qreal ratio) {
    const auto [picture, scale] = sourceFor(pair, ratio);
    if (picture.isNull()) return picture;
    const QSize pixels = devicePixels(size, ratio);
    QImage shown = picture.size() == pixels ? picture.copy() : stretched(picture, QSizeF(size) * ratio, pixels);
    shown.setDevicePixelRatio(ratio);
    return shown;
}

}  // namespace render
