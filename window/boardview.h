// The board as the window shows it: the pictures behind the board display and the painter
// that brings them up to date with a game. Three board-sized pictures: the theme's board
// stretched to size (kept with the sprites), `boardBitmap` with every cell's sprite on it, and
// `frontBitmap`, a copy with the piece in the hand on top, which is what the screen shows.
// Only cells whose code changed since the last paint are redrawn, and highlighted empty cells
// on every paint, since their guide mark moves with the highlight counter.
//
// The pictures have the screen's own pixels: they are the board's size times the display's
// device pixel ratio and carry that ratio, and the sprites, guide marks and board picture are
// drawn from the pictures made for that ratio (render/devicesprites.h). Cells, the piece in
// the hand and every size the view is given stay in the window's units. A paint that finds
// the display at another ratio than the last draws the whole board anew at the new one.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <array>
#include <cstdint>

#include "engine/position.h"
#include "platform/paintbox.h"
#include "render/devicesprites.h"
#include "session/game.h"
#include "window/boardmarks.h"

class BoardView {
    friend struct TForm1Probe;  // tests mark the pictures to see what a paint redraws

public:
    // New pictures for a board `side` window pixels square; the next paint draws everything.
    void resize(int side);
    // The next paint starts again from the theme's background (a new theme).
    void invalidate() { fullRedraw_ = true; }
    // The column and row numbers on the board's frame (window/boardnumbers.h), drawn over the
    // board as the marks are; a change takes effect at the next paint, which redraws their
    // plates alone.
    void setNumbersShown(bool shown);
    bool numbersShown() const { return numbersShown_; }
    // The moves the player may make marked over the board ("Show Possible Moves",
    // window/movehelp.h), from the next paint on.
    void setPossibleMovesShown(bool shown) { possibleMovesShown_ = shown; }
    bool possibleMovesShown() const { return possibleMovesShown_; }

    // The pictures the board is drawn from, each with its 2x drawing where there is one: the
    // guide marks drawn on highlighted empty points, and the theme's board picture and piece
    // sheet. They take effect at the next paint.
    void setGuidePicture(const render::PicturePair& guide) { sprites_.setGuide(guide); }
    void setBoardPicture(const render::PicturePair& board) { sprites_.setBoard(board); }
    void setPieceSheet(const render::PicturePair& sheet) { sprites_.setPieces(sheet); }

    // Brings `display` up to date with the game's cells and hand, redrawing only what changed.
    void paint(const session::Game& game, plat::PaintBox& display);
    // The same with `position` in the game's place, a past one, with `marks` over it and no
    // hand; the game gives the geometry. Going from one to the other redraws only the cells
    // and marks that differ.
    void paintPosition(const otak::BoardState& position, const BoardMarks& marks, const session::Game& game,
                       plat::PaintBox& display);

    // The marks of `game` (cursor, hint, last move) drawn on `target` inside `clip`, a region
    // of the target's pixels, over the column and row numbers when they are shown.
    void drawMarks(QImage& target, const session::Game& game, const BoardMarks& marks, const QRegion& clip) const;

    // The picture of `code` centred at the window's point (x, y) on `target`, over the
    // background of its square when `restoreBackground`; the guide mark shows the frame of
    // `highlightStep`. Drawn at the target's device pixel ratio.
    void drawCellSprite(QImage& target, int code, int x, int y, bool restoreBackground, int highlightStep);

    const QImage& boardBitmap() const { return boardBitmap_; }
    const QImage& frontBitmap() const { return frontBitmap_; }
    // The board picture, the sprites and the guide marks at the ratio of the last paint.
    const render::DeviceSprites& sprites() const { return sprites_; }
    // Paints of a game, since the view was made.
    int paints() const { return paints_; }

private:
    // What paint and paintPosition draw: `position`'s cells, `marks` and the piece in `hand`
    // (none when null).
    void paintBoard(const otak::BoardState& position, const BoardMarks& marks, const session::DragState* hand,
                    const session::Game& game, plat::PaintBox& display);
    // Pictures and sprites for `ratio`; true when they had to be made again.
    bool prepare(qreal ratio);
    // The screen's pixels a mark centred at the window's point `centre` may touch.
    QRect markPixels(QPoint centre) const;
    // The same for `mark` of `game`'s geometry, a path's whole length.
    QRect markPixels(const BoardMark& mark, const session::Game& game) const;
    // The screen's pixels of a sprite centred at the window's point (x, y), clipped to the board.
    QRect spriteArea(int x, int y) const;

    int side_ = 0;  // in the window's units
    render::DeviceSprites sprites_;
    QImage boardBitmap_;  // background plus every cell's picture
    QImage frontBitmap_;  // boardBitmap plus the piece in the hand; shown
    bool fullRedraw_ = true;
    std::array<std::int32_t, otak::kCellCount> drawnCodes_{};  // code last drawn per cell
    BoardMarks frontMarks_;                                    // the marks frontBitmap carries
    QRect frontDragArea_;              // where frontBitmap carries a piece in the hand (its pixels); empty: nowhere
    std::int32_t frontDragCode_ = -1;  // the code of the piece drawn there
    qint64 boardKey_ = 0;              // boardBitmap as the painter last left it
    qint64 frontKey_ = 0;              // frontBitmap as the painter last left it
    qint64 shownKey_ = 0;              // the display's pixels as the painter last left them
    bool numbersShown_ = true;
    bool numbersChanged_ = false;  // shown or hidden since the last paint: their plates are drawn again
    bool possibleMovesShown_ = false;
    int paints_ = 0;
};
