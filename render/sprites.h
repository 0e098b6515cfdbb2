// The piece sprites and the stretched board picture the board painter draws from.
//
// A theme's piece sheet holds ten 29 x 29 sprites stacked vertically (sprite r in rows
// 29r .. 29r+28). It is converted once, when the theme is chosen, so that drawing needs no
// analysis of the sheet:
//   - a narrow sheet (under 58 pixels wide) has a key colour per sprite, its top-left pixel;
//     it becomes a mask and an image in the mask sheet, drawn by AND then OR;
//   - a wide sheet (58 or more) carries a grey transparency map in columns 29..57; it becomes
//     blend tables, drawn by a per-channel integer blend.
//
// The part tables keep the colour layout of Windows colour values (red in bits 0-7, green in
// 8-15, blue in 16-23), each channel's product left at its channel's position. QRgb has blue
// in bits 0-7, so the code never mixes the two layouts: channels are taken apart first.
#pragma once

#include <QImage>

#include <cstdint>
#include <memory>

namespace render {

constexpr int kSpriteSize = 29;
constexpr int kSpriteCount = 10;
constexpr int kSheetRows = kSpriteSize * kSpriteCount;  // 290
constexpr int kWideSheetWidth = 2 * kSpriteSize;        // 58
constexpr int kTableSize = kSheetRows * kSpriteSize;    // 8410

// One entry per colour pixel of a wide sheet, k = row * 29 + column. With C the colour (red in
// bits 0-7) and A the map value (255 = fully transparent):
//   redPart   = red   * (255 - A)           (red's position)
//   greenPart = green * (255 - A) * 256     (green's position)
//   bluePart  = blue  * (255 - A) * 65536   (blue's position; needs the full 32 bits)
//   weight    = A
struct BlendTables {
    std::uint32_t redPart[kTableSize];
    std::uint32_t greenPart[kTableSize];
    std::uint32_t bluePart[kTableSize];
    std::uint32_t weight[kTableSize];
};

// A theme's pieces and board as 1x sprite data, owned by whoever draws from it.
class SpriteSheet {
public:
    SpriteSheet();

    // True after a sheet 58 or more pixels wide: the blend method draws the sprites.
    bool useAlphaBlend() const { return useAlphaBlend_; }

    // 58 x 290 (Format_RGB32): in columns 0..28 the mask (white where transparent, black
    // elsewhere), in columns 29..57 the image (black where transparent, the sheet's colour
    // elsewhere). Current only while useAlphaBlend is false.
    const QImage& maskSheet() const { return maskSheet_; }

    // Current only while useAlphaBlend is true.
    const BlendTables& blendTables() const { return *blendTables_; }

    // The theme's board picture stretched to the board size (Format_RGB32).
    const QImage& backgroundBitmap() const { return backgroundBitmap_; }

    // Makes the background boardSide x boardSide (black) and the mask sheet fully transparent
    // (white mask, black image).
    void createBitmaps(int boardSide);

    // Converts a piece sheet of any QImage format and sets useAlphaBlend by its width.
    // Whatever the sheet lacks is transparent: rows below a sheet shorter than 290, and for a
    // narrow sheet the columns beyond its width (a sheet narrower than 29 pixels, or a null one).
    void preparePieceSheet(const QImage& sheet);

    // Smoothly stretches boardPicture over the whole background (every pixel replaced), then
    // prepares piecePicture. A null board picture leaves the background as it was.
    void applyTheme(const QImage& boardPicture, const QImage& piecePicture);

    // Sprite row `row` (0..9) centred at (x, y), covering x-14..x+14, y-14..y+14, on `target`,
    // by the method useAlphaBlend selects; pixels outside target are skipped, and a row outside
    // 0..9 draws nothing. A target that is not Format_RGB32 is converted to it first.
    void drawPieceSprite(QImage& target, int row, int x, int y) const;

private:
    void prepareNarrowSheet(const QImage& sheet);
    void prepareWideSheet(const QImage& sheet);
    void blendedSprite(QImage& target, int row, int x, int y) const;

    bool useAlphaBlend_ = false;
    QImage maskSheet_;
    std::unique_ptr<BlendTables> blendTables_;  // 134 KiB: kept off the owner's stack
    QImage backgroundBitmap_;
};

// Frame f (0..2) of the 58 x 87 guide picture by AND with its mask (columns 29..57) then OR
// with its image (columns 0..28), frame f in rows 29f .. 29f+28, centred at (x, y) like a
// sprite. Parts of the frame the picture lacks (a smaller picture, a frame outside 0..2) are
// transparent. A target that is not Format_RGB32 is converted to it first.
void drawGuideFrame(QImage& target, const QImage& guideImage, int frame, int x, int y);

}  // namespace render
