// The board painter. Three board-sized pictures: the theme's board stretched to size (kept
// with the sprites), `boardBitmap` with every cell's sprite on it, and `frontBitmap`, a copy
// with the dragged piece on top, which is what the screen shows. Only cells whose code
// changed since the last paint are redrawn, and highlighted empty cells on every paint,
// since their guide mark moves with the timer's counter.
//
// What changed travels on as a region: the squares of the redrawn cells, and the dragged
// piece's old and new squares. Only those are copied on to frontBitmap and to the display's
// surface, and only those are repainted on the screen; a paint of one cell costs a few
// thousand pixels instead of three copies of the whole board. A picture that someone else
// wrote into since the last paint (its cache key tells) is taken as changed everywhere.
#include <QPainter>

#include <algorithm>
#include <cstring>

#include "window/gui.h"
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

// The guide mark's frame for each step of the highlight counter.
constexpr int kGuideFrames[4] = {2, 1, 0, 0};

}  // namespace

void TForm1::BoardDisplayPaint(QObject*) {
    if (!gameBoard) return;
    const otak::BoardState& position = *gameBoard;
    const QRect bounds = boardBitmap.rect();

    // The places of boardBitmap redrawn by this paint.
    QRegion boardChanged;
    if (fullRedraw) {
        drawnCodes.fill(-1);
        copyWhole(*boardCanvas->pixels(), render::backgroundBitmap);
    }
    const bool everywhere = fullRedraw || boardBitmap.cacheKey() != boardKey;
    if (everywhere) boardChanged = bounds;

    targetCanvas = boardCanvas.get();
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        const std::int32_t code = position[otak::cells + cell];
        if (code != drawnCodes[cell] || code == otak::MarkedEmpty) {
            const QPoint point = CellToPixel(cell);
            drawCellSprite(code, point.x(), point.y(), true);
            drawnCodes[cell] = code;
            if (!everywhere) boardChanged += spriteArea(point.x(), point.y(), bounds);
        }
    }
    fullRedraw = false;
    boardKey = boardBitmap.cacheKey();

    // The front picture: the board's changes, and the dragged piece wherever it left or
    // entered, or was covered by a change. An unchanged paint copies nothing and asks
    // nothing of the screen.
    QRegion frontChanged = frontBitmap.cacheKey() != frontKey ? QRegion(bounds) : boardChanged;
    const bool dragging = dragged.heldCell != -1;
    const QRect dragArea = dragging ? spriteArea(dragged.centreX, dragged.centreY, bounds) : QRect();
    const std::int32_t dragCode = dragging ? dragged.heldCode : -1;
    const bool dragMoved = dragArea != frontDragArea || dragCode != frontDragCode;
    // The piece is blended over what lies below it, so it is drawn again only over a fresh
    // copy of its whole square.
    const bool drawPiece = dragging && (dragMoved || frontChanged.intersects(dragArea));
    if (dragMoved || drawPiece) {
        // Its old square shows the board again, its new one the board under the piece.
        frontChanged += frontDragArea;
        frontChanged += dragArea;
    }
    frontDragArea = dragArea;
    frontDragCode = dragCode;
    if (!frontChanged.isEmpty()) {
        copyRegion(*frontCanvas->pixels(), boardBitmap, frontChanged);
        // The dragged piece never touches boardBitmap, so a drag redraws no cells.
        targetCanvas = frontCanvas.get();
        if (drawPiece) drawCellSprite(dragged.heldCode, dragged.centreX, dragged.centreY, false);
        frontKey = frontBitmap.cacheKey();
    }

    QImage& shown = *BoardDisplay->canvas().pixels();
    if (shown.cacheKey() != shownKey) {
        copyWhole(shown, frontBitmap);  // a new or redrawn surface gets the whole board again
        shownKey = shown.cacheKey();
        BoardDisplay->flush();
    } else if (!frontChanged.isEmpty()) {
        copyRegion(shown, frontBitmap, frontChanged);
        shownKey = shown.cacheKey();
        BoardDisplay->flush(frontChanged);
    }
}

void TForm1::drawCellSprite(int code, int x, int y, bool restoreBackground) {
    const bool piece = code >= 0 && code <= 9;
    if (!piece && code != otak::MarkedEmpty && code != otak::Empty) return;
    QImage* target = targetCanvas ? targetCanvas->pixels() : nullptr;
    if (!target) return;

    if (restoreBackground) copyRect(*target, render::backgroundBitmap, spriteArea(x, y, target->rect()));
    if (code == otak::Empty) return;

    if (code == otak::MarkedEmpty) {
        const int step = Timer->tag() % 4;
        render::drawGuideFrame(*target, guideImage, kGuideFrames[step < 0 ? step + 4 : step], x, y);
        return;
    }
    render::drawPieceSprite(*target, code, x, y);
}

void TForm1::patternIconPaint(QObject*) {
    if (!gameBoard) return;
    const otak::BoardState& position = *gameBoard;
    const int a = patternIcon->width() / 11;

    targetCanvas = &patternIcon->canvas();
    QPainter& painter = targetCanvas->painter();
    painter.fillRect(patternIcon->rect(), Qt::white);
    painter.fillRect(QRect(5 * a, 5 * a, a, a), patternIcon->colour());
    // The one-point pieces as black squares on white.
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        if (position[otak::cells + cell] != otak::OnePoint) continue;
        painter.fillRect(QRect(a * (otak::columnOf(cell) - 1), a * (otak::rowOf(cell) - 1), a, a), Qt::black);
    }
    patternIcon->flush();
}

void TForm1::drawBoardLines() {
    if (!targetCanvas) return;
    render::drawBoardLines(targetCanvas->painter(), cellSize);
}
