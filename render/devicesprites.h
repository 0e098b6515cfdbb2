// The board's pictures at the screen's own pixels: the board picture, the piece sprites and
// the guide marks made ready for one device pixel ratio, from the pictures drawn at 1x and,
// where there is one, at 2x.
//
// Sprites, guide marks and the board keep their size and place in the window's units; on a
// screen of ratio r a sprite covers about 29 r pixels. The source for each ratio:
//   - 1: the 1x picture, so that the board is the very one the sprite data of sprites.h draws;
//   - 2: the 2x picture as it stands, each sprite and mark the generator's pixels exactly;
//   - between 1 and 2: the 2x picture scaled down smoothly, never the 1x scaled up;
//   - with no 2x picture: the 1x one scaled smoothly.
// Every sprite is drawn by the blend of sprites.h (new = (s (255 - A) + d A) / 255 per
// channel). A key-colour sheet and the guide picture become weights of 0 and 255 there,
// which draw exactly what their AND and OR copies draw; scaled, their edges blend.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

namespace render {

// A picture and, where it was drawn at twice its size too, that drawing (else null).
struct PicturePair {
    QImage oneX;
    QImage twoX;
};

// The @2x file beside `path` by Qt's naming: "Themes/wood.bmp" -> "Themes/wood@2x.bmp".
QString twoXPath(const QString& path);

// Sprites of one size, ready to blend: per pixel of each, the sprite's colour times its
// opacity in each channel, and how much of the picture under it shows (0..255).
struct BlendSprites {
    int side = 0;
    int count = 0;
    std::vector<std::uint32_t> red, green, blue, weight;

    // Sprite `index` with its top-left pixel at (left, top) of `target` (Format_RGB32),
    // clipped to the target.
    void draw(QImage& target, int index, int left, int top) const;
};

class DeviceSprites {
public:
    // The pictures to draw from; each takes effect at the next prepare().
    void setBoard(const PicturePair& board);
    void setPieces(const PicturePair& sheet);
    void setGuide(const PicturePair& guide);

    // Makes everything ready for a board `side` window pixels square on a screen of `ratio`;
    // true when anything was made again (the board must then be drawn anew).
    bool prepare(qreal ratio, int side);

    qreal ratio() const { return ratio_; }
    // The board picture at the screen's pixels, carrying the ratio (Format_RGB32).
    const QImage& background() const { return background_; }
    // The screen's pixels of a sprite centred at the window's point (x, y).
    QRect spriteArea(int x, int y) const;

    // Sprite row `row` (0..9) of the sheet, and frame `frame` (0..2) of the guide picture,
    // centred at the window's point (x, y) on a picture at this ratio.
    void drawPiece(QImage& target, int row, int x, int y) const;
    void drawGuide(QImage& target, int frame, int x, int y) const;

    const BlendSprites& pieces() const { return pieces_; }

private:
    PicturePair board_, sheet_, guide_;
    bool boardChanged_ = true, sheetChanged_ = true, guideChanged_ = true;
    qreal ratio_ = 0;
    int side_ = 0;
    int spriteSide_ = 0;
    QImage background_;
    BlendSprites pieces_, guideFrames_;
};

// The picture to show a `pair` at `ratio` over `size` window pixels (the 2x drawing for
// ratios above 1 when there is one, else the 1x), scaled smoothly to the screen's pixels,
// carrying the ratio. For windows that show a whole picture: the splash, the credits.
QImage pictureForRatio(const PicturePair& pair, QSize size, qreal ratio);

}  // namespace render
