// What changed travels on as a region: the squares of the redrawn cells, and the dragged
// piece's old and new squares. Only those are copied on to frontBitmap and to the display's
// surface, and only those are repainted on the screen; a paint of one cell costs a few
// thousand pixels instead of three copies of the whole board. A picture that someone else
// wrote into since the last paint (its cache key tells) is taken as changed everywhere.
#include "window/boardview.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/sprites.h"
#include "window/boardnumbers.h"
#include "window/movehelp.h"
#include "window/movepath.h"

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

// Plain copy of one rectangle of pixels, in place, clipped to both pictures.
void copyRect(QImage& destination, const QImage& source, const QRect& area) {
    const QRect r = area.intersected(destination.rect()).intersected(source.rect());
    if (r.isEmpty()) return;
    if (destination.format() != QImage::Format_RGB32) destination.convertTo(QImage::Format_RGB32);
    const QImage rgb = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        std::memcpy(reinterpret_cast<QRgb*>(destination.scanLine(y)) + r.left(),
                    reinterpret_cast<const QRgb*>(rgb.constScanLine(y)) + r.left(), r.width() * sizeof(QRgb));
    }
}

void copyRegion(QImage& destination, const QImage& source, const QRegion& region) {
    if (region.rectCount() == 1 && region.boundingRect() == destination.rect()) {
        copyWhole(destination, source);
        return;
    }
    for (const QRect& r : region) copyRect(destination, source, r);
}

// The window's units that cover `pixels` of a screen of `ratio`.
QRegion inWindowUnits(const QRegion& pixels, qreal ratio) {
    if (ratio == 1.0) return pixels;
    QRegion units;
    for (const QRect& r : pixels) {
        const int left = int(std::floor(r.left() / ratio)), top = int(std::floor(r.top() / ratio));
        const int right = int(std::ceil((r.right() + 1) / ratio)), bottom = int(std::ceil((r.bottom() + 1) / ratio));
        units += QRect(left, top, right - left, bottom - top);
    }
    return units;
}

QPoint toQPoint(session::Point p) { return QPoint(p.x, p.y); }

// The guide mark's frame for each step of the highlight counter.
constexpr int kGuideFrames[4] = {2, 1, 0, 0};

}  // namespace

void BoardView::resize(int side) {
    side_ = side;
    boardBitmap_ = QImage(side, side, QImage::Format_RGB32);
    boardBitmap_.fill(Qt::black);
    frontBitmap_ = QImage(side, side, QImage::Format_RGB32);
    frontBitmap_.fill(Qt::black);
    fullRedraw_ = true;
}

bool BoardView::prepare(qreal ratio) {
    bool remade = sprites_.prepare(ratio, side_);
    const QSize pixels = sprites_.background().size();
    if (boardBitmap_.size() != pixels || boardBitmap_.devicePixelRatio() != ratio) {
        for (QImage* picture : {&boardBitmap_, &frontBitmap_}) {
            *picture = QImage(pixels, QImage::Format_RGB32);
            picture->setDevicePixelRatio(ratio);
            picture->fill(Qt::black);
        }
        frontDragArea_ = QRect();
        remade = true;
    }
    return remade;
}

QRect BoardView::markPixels(QPoint centre) const {
    const QRect units = markArea(centre, QRect(0, 0, side_, side_));
    const qreal ratio = boardBitmap_.devicePixelRatio();
    const int left = int(std::floor(units.left() * ratio)), top = int(std::floor(units.top() * ratio));
    const int right = int(std::ceil((units.right() + 1) * ratio)),
              bottom = int(std::ceil((units.bottom() + 1) * ratio));
    return QRect(left, top, right - left, bottom - top).intersected(boardBitmap_.rect());
}

QRect BoardView::markPixels(const BoardMark& mark, const session::Game& game) const {
    const QRect first = markPixels(toQPoint(game.CellToPixel(mark.cell)));
    // A path's squares at both its ends, and what lies between them.
    return mark.to < 0 ? first : first.united(markPixels(toQPoint(game.CellToPixel(mark.to))));
}

QRect BoardView::spriteArea(int x, int y) const {
    // The dragged piece's point comes from the mouse, so it is first brought near the board,
    // where nothing can overflow.
    const int nearX = std::clamp(x, -render::kSpriteSize, side_ + render::kSpriteSize);
    const int nearY = std::clamp(y, -render::kSpriteSize, side_ + render::kSpriteSize);
    return sprites_.spriteArea(nearX, nearY).intersected(boardBitmap_.rect());
}

void BoardView::paint(const session::Game& game, plat::PaintBox& display) {
    if (!game.started()) return;
    paintBoard(game.position(), shownMarks(game, possibleMovesShown_), &game.dragged(), game, display);
}

void BoardView::paintPosition(const otak::BoardState& position, const BoardMarks& marks, const session::Game& game,
                              plat::PaintBox& display) {
    if (!game.started()) return;
    paintBoard(position, marks, nullptr, game, display);
}

void BoardView::paintBoard(const otak::BoardState& position, const BoardMarks& marks, const session::DragState* hand,
                           const session::Game& game, plat::PaintBox& display) {
    if (boardBitmap_.isNull()) return;
    // The display may have gone to another screen since it was last painted.
    display.resizeSurface();
    const qreal ratio = display.devicePixelRatioF();
    if (prepare(ratio)) fullRedraw_ = true;
    ++paints_;
    const int step = game.highlightStep();
    const QRect bounds = boardBitmap_.rect();

    // The pixels of boardBitmap redrawn by this paint.
    QRegion boardChanged;
    if (fullRedraw_) {
        drawnCodes_.fill(-1);
        copyWhole(boardBitmap_, sprites_.background());
    }
    const bool everywhere = fullRedraw_ || boardBitmap_.cacheKey() != boardKey_;
    if (everywhere) boardChanged = bounds;

    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        const std::int32_t code = position[otak::cells + cell];
        if (code != drawnCodes_[cell] || code == otak::MarkedEmpty) {
            const session::Point point = game.CellToPixel(cell);
            drawCellSprite(boardBitmap_, code, point.x, point.y, true, step);
            drawnCodes_[cell] = code;
            if (!everywhere) boardChanged += spriteArea(point.x, point.y);
        }
    }
    fullRedraw_ = false;
    boardKey_ = boardBitmap_.cacheKey();

    // The front picture: the board's changes, and the dragged piece wherever it left or
    // entered, or was covered by a change. An unchanged paint copies nothing and asks
    // nothing of the screen.
    QRegion frontChanged = frontBitmap_.cacheKey() != frontKey_ ? QRegion(bounds) : boardChanged;
    // The marks over the board: where one went or came the board shows again under the rest.
    if (!(marks == frontMarks_)) {
        for (const BoardMark& mark : frontMarks_) frontChanged += markPixels(mark, game);
        for (const BoardMark& mark : marks) frontChanged += markPixels(mark, game);
        frontMarks_ = marks;
    }
    if (numbersChanged_) frontChanged += boardNumberPixels(game.cellSize(), ratio);
    numbersChanged_ = false;
    const session::DragState dragged = hand ? *hand : session::DragState{};
    const bool dragging = dragged.heldCell != -1;
    const QRect dragArea = dragging ? spriteArea(dragged.centreX, dragged.centreY) : QRect();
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
        display.flush(inWindowUnits(frontChanged, ratio));
    }
}

void BoardView::setNumbersShown(bool shown) {
    if (shown == numbersShown_) return;
    numbersShown_ = shown;
    numbersChanged_ = true;
}

void BoardView::drawMarks(QImage& target, const session::Game& game, const BoardMarks& marks,
                          const QRegion& clip) const {
    if ((marks.count == 0 && !numbersShown_) || clip.isEmpty()) return;
    QPainter painter(&target);
    // The painter works in the window's units; the clip keeps to exactly the pixels given, so
    // that no mark is blended twice over pixels that were not copied afresh.
    const qreal ratio = target.devicePixelRatio();
    QPainterPath area;
    for (const QRect& r : clip)
        area.addRect(QRectF(r.x() / ratio, r.y() / ratio, r.width() / ratio, r.height() / ratio));
    painter.setClipPath(area);
    // The numbers lie on the frame, clear of every mark.
    if (numbersShown_) drawBoardNumbers(painter, game.cellSize(), ratio, clip);
    for (const BoardMark& mark : marks) {
        if (!clip.intersects(markPixels(mark, game))) continue;
        const QPoint centre = toQPoint(game.CellToPixel(mark.cell));
        if (mark.to >= 0) {
            drawPath(painter, centre, toQPoint(game.CellToPixel(mark.to)), mark.kind);
        } else {
            drawMark(painter, centre, mark.kind);
        }
    }
}

void BoardView::drawCellSprite(QImage& target, int code, int x, int y, bool restoreBackground, int highlightStep) {
    const bool piece = code >= 0 && code <= 9;
    if (!piece && code != otak::MarkedEmpty && code != otak::Empty) return;
    sprites_.prepare(target.devicePixelRatio(), side_);

    // Far off the board a sprite covers nothing; brought near it, no arithmetic overflows.
    const int margin = 4 * render::kSpriteSize;
    const QSizeF size = target.deviceIndependentSize();
    x = std::clamp(x, -margin, int(size.width()) + margin);
    y = std::clamp(y, -margin, int(size.height()) + margin);
    if (restoreBackground) copyRect(target, sprites_.background(), sprites_.spriteArea(x, y));
    if (code == otak::Empty) return;

    if (code == otak::MarkedEmpty) {
        const int step = highlightStep % 4;
        sprites_.drawGuide(target, kGuideFrames[step < 0 ? step + 4 : step], x, y);
        return;
    }
    sprites_.drawPiece(target, code, x, y);
}
