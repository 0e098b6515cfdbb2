/*
 * Copies sprites and guide frames onto a board picture pixel by pixel, and builds two pictures
 * from those steps: a sample position and a strip of sprites. The height of the sheet or guide
 * sets the scale, and the board has to be at that same scale already, because nothing here
 * compares the two. Centres stay in 1x pixels until the drawing loops multiply them. Both picture
 * makers draw on an RGB32 copy, so the caller's board stays unchanged.
 */
#include "tools/assetgen/compose.h"

#include <algorithm>

namespace {
// A sprite covers its centre pixel and 14 pixels on either side: 14 + 1 + 14 = 29.
constexpr int kHalf = 14;
constexpr int kSide = 29;

bool inside(const QImage& img, int x, int y) { return x >= 0 && y >= 0 && x < img.width() && y < img.height(); }

// Pixels per 1x pixel of a sheet: its sprites are 29 rows at 1x, 58 at 2x.
int scaleOf(const QImage& sheet) { return std::max(1, sheet.height() / (10 * kSide)); }
}  // namespace

// The sheet holds colours in its left half and the blend map in its right half, so the map pixel
// lies `side` columns further on. Board positions are clipped, but `row` is not checked and must
// exist in the sheet.
void blendSprite(QImage& board, const QImage& wideSheet, int row, int centreX, int centreY) {
    const int scale = scaleOf(wideSheet), side = kSide * scale;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // At scale 2 a centre of 44 starts the sprite at 2 * (44 - 14) = 60 and ends it at
            // 117, so its 58 pixels cover the same area as 30 to 58 at 1x.
            const int bx = scale * (centreX - kHalf) + x, by = scale * (centreY - kHalf) + y;
            if (!inside(board, bx, by)) continue;
            const QRgb s = wideSheet.pixel(x, row * side + y);
            const int a = qRed(wideSheet.pixel(x + side, row * side + y));
            const QRgb d = board.pixel(bx, by);
            // A map value of 0 gives the sheet's colour and 255 keeps the board's. With s = 200, d
            // = 100 and a = 51 the result is (200 * 204 + 100 * 51) / 255 = 180.
            auto mix = [a](int sc, int dc) { return (sc * (255 - a) + dc * a) / 255; };
            board.setPixel(bx, by, qRgb(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)), mix(qBlue(s), qBlue(d))));
        }
}

void keySprite(QImage& board, const QImage& narrowSheet, int row, int centreX, int centreY) {
    const int scale = scaleOf(narrowSheet), side = kSide * scale;
    // The key is read afresh for each sprite, so rows may use different background colours; the
    // corner pixel itself can never be drawn.
    const QRgb key = narrowSheet.pixel(0, row * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int bx = scale * (centreX - kHalf) + x, by = scale * (centreY - kHalf) + y;
            const QRgb s = narrowSheet.pixel(x, row * side + y);
            if (s != key && inside(board, bx, by)) board.setPixel(bx, by, s);
        }
}

void guideFrame(QImage& board, const QImage& guide, int frame, int centreX, int centreY) {
    // A guide has three frames, so it is 87 rows high at 1x and 174 at 2x.
    const int scale = std::max(1, guide.height() / (3 * kSide)), side = kSide * scale;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int bx = scale * (centreX - kHalf) + x, by = scale * (centreY - kHalf) + y;
            if (!inside(board, bx, by)) continue;
            // The alpha byte is masked off all three values so that the AND and OR work on colour
            // alone; the last step puts full opacity back. A white mask with a black image keeps
            // the board, and a black mask leaves just the image.
            const QRgb image = guide.pixel(x, frame * side + y) & 0xFFFFFFu;
            const QRgb mask = guide.pixel(x + side, frame * side + y) & 0xFFFFFFu;
            const QRgb d = board.pixel(bx, by) & 0xFFFFFFu;
            board.setPixel(bx, by, ((d & mask) | image) | 0xFF000000u);
        }
}

namespace {
// Rows from the top: '1' and '2' pieces, 'k' the computer's kas, 'h' the home cell
// of the human's kas while the player carries it, 'm' and 'n' highlighted pieces
// (the capture under the pointer), 'a'..'c' empty cells the kas may reach (guide
// frames 0..2), '.' empty, '#' the blocked centre.
const char* const kSample[11] = {
    "21.12.21212", "12.21.12121", "21.1k.21212", "12.21.12.21", "21.12.2.212", "12b21#12121",
    "21a1c.21h12", "12mnm.1.121", "2.2.1.2.122", "1.1.2.1.211", "2.2.1.2.112",
};
}  // namespace

QImage sampleGame(const QImage& board, const QImage& sheet, const QImage& guide) {
    QImage out = board.convertToFormat(QImage::Format_RGB32);
    const bool wide = sheet.width() >= 2 * kSide * scaleOf(sheet);
    auto piece = [&](int row, int x, int y) {
        if (wide)
            blendSprite(out, sheet, row, x, y);
        else
            keySprite(out, sheet, row, x, y);
    };
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c) {
            // Column 0 lies at 44 and column 10 at 484. The 'k' in row 2, column 4 is therefore
            // centred at (220, 132).
            const int x = 44 * (c + 1), y = 44 * (r + 1);
            switch (kSample[r][c]) {
            case '1':
                piece(6, x, y);
                break;
            case '2':
                piece(7, x, y);
                break;
            case 'k':
                piece(0, x, y);
                break;
            case 'h':
                piece(5, x, y);
                break;  // the carried kas's home cell
            case 'm':
                piece(8, x, y);
                break;
            case 'n':
                piece(9, x, y);
                break;
            case 'a':
                guideFrame(out, guide, 0, x, y);
                break;
            case 'b':
                guideFrame(out, guide, 1, x, y);
                break;
            case 'c':
                guideFrame(out, guide, 2, x, y);
                break;
            default:
                break;
            }
        }
    // the carried kas follows the pointer, drawn last and off the grid
    piece(3, 44 * 4 + 9, 44 * 8 - 7);
    return out;
}

QImage spriteStrip(const QImage& board, const QImage& sheet) {
    const int scale = scaleOf(sheet);
    // The cut starts half a cell before the first grid column, so sprite 0, centred at 22 on the
    // strip, sits on the board's point (44, 132). Sprite 9 is centred at 418 and ends at 432,
    // inside the 440 pixels.
    QImage out =
        board.copy(scale * 22, scale * (22 + 44 * 2), scale * 440, scale * 44).convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < 10; ++row) {
        if (sheet.width() >= 2 * kSide * scale)
            blendSprite(out, sheet, row, 22 + 44 * row, 22);
        else
            keySprite(out, sheet, row, 22 + 44 * row, 22);
    }
    return out;
}
