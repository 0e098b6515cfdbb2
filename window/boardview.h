// The board as the window shows it: the pictures behind the board display and the painter
// that brings them up to date with a game. Three board-sized pictures: the theme's board
// stretched to size (kept with the sprites), `boardBitmap` with every cell's sprite on it, and
// `frontBitmap`, a copy with the piece in the hand on top, which is what the screen shows.
// Only cells whose code changed since the last paint are redrawn, and highlighted empty cells
// on every paint, since their guide mark moves with the highlight counter.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <array>
#include <cstdint>

#include "engine/position.h"
#include "platform/paintbox.h"
#include "session/game.h"
#include "window/boardmarks.h"

class BoardView {
    friend struct TForm1Probe;  // tests mark the pictures to see what a paint redraws

public:
    // The guide marks drawn on highlighted empty points come from `guideImage`, which must
    // outlive the view.
    explicit BoardView(const QImage& guideImage) : guideImage_(guideImage) {}

    // New pictures for a board `side` pixels square; the next paint draws everything.
    void resize(int side);
    // The next paint starts again from the theme's background (a new theme).
    void invalidate() { fullRedraw_ = true; }

    // Brings `display` up to date with the game's cells and hand, redrawing only what changed.
    void paint(const session::Game& game, plat::PaintBox& display);

    // The marks of `game` (cursor, hint, last move) drawn on `target` inside `clip`.
    void drawMarks(QImage& target, const session::Game& game, const BoardMarks& marks, const QRegion& clip) const;

    // The picture of `code` centred at (x, y) on `target`, over the background of its square
    // when `restoreBackground`; the guide mark shows the frame of `highlightStep`.
    void drawCellSprite(QImage& target, int code, int x, int y, bool restoreBackground, int highlightStep) const;

    const QImage& boardBitmap() const { return boardBitmap_; }
    const QImage& frontBitmap() const { return frontBitmap_; }
    // Paints of a game, since the view was made.
    int paints() const { return paints_; }

private:
    const QImage& guideImage_;
    QImage boardBitmap_;  // background plus every cell's picture
    QImage frontBitmap_;  // boardBitmap plus the piece in the hand; shown
    bool fullRedraw_ = true;
    std::array<std::int32_t, otak::kCellCount> drawnCodes_{};  // code last drawn per cell
    BoardMarks frontMarks_;                                    // the marks frontBitmap carries
    QRect frontDragArea_;              // where frontBitmap carries a piece in the hand; empty: nowhere
    std::int32_t frontDragCode_ = -1;  // the code of the piece drawn there
    qint64 boardKey_ = 0;              // boardBitmap as the painter last left it
    qint64 frontKey_ = 0;              // frontBitmap as the painter last left it
    qint64 shownKey_ = 0;              // the display's pixels as the painter last left them
    int paints_ = 0;
};
