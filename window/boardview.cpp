// What changed travels on as a region: the squares of the redrawn cells, and the dragged
// piece's old and new squares. Only those are copied on to frontBitmap and to the display's
// surface, and only those are repainted on the screen; a paint of one cell costs a few
// thousand pixels instead of three copies of the whole board. A picture that someone else
// wrote into since the last paint (its cache key tells) is taken as changed everywhere.
#include "window/boardview.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

#include "render/diagram.h"
#include "render/sprites.h"

namespace {

// Whole-picture plain copy at (0, 0), into the destination's own pixels. Sharing the
// source's data instead would look free, but the next drawing on either picture would then
// allocate and copy a whole new board, on every paint.
void copyWhole(QImage& destination, const QImage& source) {
    if (destination.size() == source.size() && destination.format() == source.format() &&
        destination.bytesPerLine() == source.bytesPerLine()) {
        std::memcpy(destination.bits(), source.constBits(), static_cast<std::size_t>(source.sizeInBytes()));
        return;
    }
    QPainter painter(&destination);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, source);
}

// Plain copy of one rectangle, in place, clipped to both pictures.
void copyRect(QImage& destination, const QImage& source, const QRect& area) {
    const QRect r = area.intersected(destination.rect()).intersected(source.rect());
    if (r.isEmpty()) return;
    if (destination.format() == QImage::Format_RGB32 && source.format() == QImage::Format_RGB32) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            std::memcpy(reinterpret_cast<QRgb*>(destination.scanLine(y)) + r.left(),
                        reinterpret_cast<const QRgb*>(source.constScanLine(y)) + r.left(), r.width() * sizeof(QRgb));
        }
        return;
    }
    QPainter painter(&destination);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(r.topLeft(), source, r);
}

void copyRegion(QImage& destination, const QImage& source, const QRegion& region) {
    if (region.rectCount() == 1 && region.boundingRect() == destination.rect()) {
        copyWhole(destination, source);
        return;
    }
    for (const QRect& r : region) copyRect(destination, source, r);
}

// The pixels of `bounds` under a sprite centred at (x, y). The dragged piece's point comes
// from the mouse, so it is first brought near the board, where nothing can overflow.
QRect spriteArea(int x, int y, const QRect& bounds) {
    const int half = render::kSpriteSize / 2;
    const int nearX = std::clamp(x, bounds.left() - render::kSpriteSize, bounds.right() + render::kSpriteSize);
    const int nearY = std::clamp(y, bounds.top() - render::kSpriteSize, bounds.bottom() + render::kSpriteSize);
    return QRect(nearX - half, nearY - half, render::kSpriteSize, render::kSpriteSize).intersected(bounds);
}

QPoint toQPoint(session::Point p) { return QPoint(p.x, p.y); }

// The guide mark's frame for each step of the highlight counter.
constexpr int kGuideFrames[4] = {2, 1, 0, 0};

}  // namespace

void BoardView::resize(int side) {
    boardBitmap_ = QImage(side, side, QImage::Format_RGB32);
    boardBitmap_.fill(Qt::black);
    frontBitmap_ = QImage(side, side, QImage::Format_RGB32);
    frontBitmap_.fill(Qt::black);
    fullRedraw_ = true;
}

void BoardView::paint(const session::Game& game, plat::PaintBox& display) {
    if (!game.started() || boardBitmap_.isNull()) return;
    ++paints_;
    const otak::BoardState& position = game.position();
    const int step = game.highlightStep();
    const QRect bounds = boardBitmap_.rect();

    // The places of boardBitmap redrawn by this paint.
    QRegion boardChanged;
    if (fullRedraw_) {
        drawnCodes_.fill(-1);
        copyWhole(boardBitmap_, render::backgroundBitmap);
    }
    const bool everywhere = fullRedraw_ || boardBitmap_.cacheKey() != boardKey_;
    if (everywhere) boardChanged = bounds;

    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        const std::int32_t code = position[otak::cells + cell];
        if (code != drawnCodes_[cell] || code == otak::MarkedEmpty) {
            const session::Point point = game.CellToPixel(cell);
            drawCellSprite(boardBitmap_, code, point.x, point.y, true, step);
            drawnCodes_[cell] = code;
            if (!everywhere) boardChanged += spriteArea(point.x, point.y, bounds);
        }
    }
    fullRedraw_ = false;
    boardKey_ = boardBitmap_.cacheKey();

    // The front picture: the board's changes, and the dragged piece wherever it left or
    // entered, or was covered by a change. An unchanged paint copies nothing and asks
    // nothing of the screen.
    QRegion frontChanged = frontBitmap_.cacheKey() != frontKey_ ? QRegion(bounds) : boardChanged;
    // The marks over the board: where one went or came the board shows again under the rest.
    const BoardMarks marks = marksOf(game);
    if (!(marks == frontMarks_)) {
        for (const BoardMark& mark : frontMarks_)
            frontChanged += markArea(toQPoint(game.CellToPixel(mark.cell)), bounds);
        for (const BoardMark& mark : marks) frontChanged += markArea(toQPoint(game.CellToPixel(mark.cell)), bounds);
        frontMarks_ = marks;
    }
    const session::DragState& dragged = game.dragged();
    const bool dragging = dragged.heldCell != -1;
    const QRect dragArea = dragging ? spriteArea(dragged.centreX, dragged.centreY, bounds) : QRect();
    const std::int32_t dragCode = dragging ? dragged.heldCode : -1;
    const bool dragMoved = dragArea != frontDragArea_ || dragCode != frontDragCode_;
    // The piece is blended over what lies below it, so it is drawn again only over a fresh
    // copy of its whole square.
    const bool drawPiece = dragging && (dragMoved || frontChanged.intersects(dragArea));
    if (dragMoved || drawPiece) {
        // Its old square shows the board again, its new one the board under the piece.
        frontChanged += frontDragArea_;
        frontChanged += dragArea;
    }
    frontDragArea_ = dragArea;
    frontDragCode_ = dragCode;
    if (!frontChanged.isEmpty()) {
        copyRegion(frontBitmap_, boardBitmap_, frontChanged);
        drawMarks(frontBitmap_, game, marks, frontChanged);
        // The dragged piece never touches boardBitmap, so a drag redraws no cells.
        if (drawPiece) drawCellSprite(frontBitmap_, dragged.heldCode, dragged.centreX, dragged.centreY, false, step);
        frontKey_ = frontBitmap_.cacheKey();
    }

    QImage& shown = *display.canvas().pixels();
    if (shown.cacheKey() != shownKey_) {
        copyWhole(shown, frontBitmap_);  // a new or redrawn surface gets the whole board again
        shownKey_ = shown.cacheKey();
        display.flush();
    } else if (!frontChanged.isEmpty()) {
        copyRegion(shown, frontBitmap_, frontChanged);
        shownKey_ = shown.cacheKey();
        display.flush(frontChanged);
    }
}

void BoardView::drawMarks(QImage& target, const session::Game& game, const BoardMarks& marks,
                          const QRegion& clip) const {
    if (marks.count == 0 || clip.isEmpty()) return;
    QPainter painter(&target);
    painter.setClipRegion(clip);
    for (const BoardMark& mark : marks) {
        const QPoint centre = toQPoint(game.CellToPixel(mark.cell));
        if (clip.intersects(markArea(centre, target.rect()))) drawMark(painter, centre, mark.kind);
    }
}

void BoardView::drawCellSprite(QImage& target, int code, int x, int y, bool restoreBackground,
                               int highlightStep) const {
    const bool piece = code >= 0 && code <= 9;
    if (!piece && code != otak::MarkedEmpty && code != otak::Empty) return;

    if (restoreBackground) copyRect(target, render::backgroundBitmap, spriteArea(x, y, target.rect()));
    if (code == otak::Empty) return;

    if (code == otak::MarkedEmpty) {
        const int step = highlightStep % 4;
        render::drawGuideFrame(target, guideImage_, kGuideFrames[step < 0 ? step + 4 : step], x, y);
        return;
    }
    render::drawPieceSprite(target, code, x, y);
}
