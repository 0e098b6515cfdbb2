// The board painter. Three board-sized pictures: the theme's board stretched to size (kept
// with the sprites), `boardBitmap` with every cell's sprite on it, and `frontBitmap`, a copy
// with the dragged piece on top, which is what the screen shows. Only cells whose code
// changed since the last paint are redrawn, and highlighted empty cells on every paint,
// since their guide mark moves with the timer's counter.
#include <QPainter>

#include <cstring>

#include "gui.h"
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

// The guide mark's frame for each step of the highlight counter.
constexpr int kGuideFrames[4] = {2, 1, 0, 0};

}  // namespace

void TForm1::BoardDisplayPaint(QObject*) {
    if (!gameBoard) return;
    const otak::BoardState& position = *gameBoard;

    if (fullRedraw) {
        drawnCodes.fill(-1);
        copyWhole(*boardCanvas->pixels(), render::backgroundBitmap);
    }

    targetCanvas = boardCanvas.get();
    bool boardChanged = fullRedraw;
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        const std::int32_t code = position[otak::cells + cell];
        if (code != drawnCodes[cell] || code == otak::MarkedEmpty) {
            const QPoint point = CellToPixel(cell);
            drawCellSprite(code, point.x(), point.y(), true);
            drawnCodes[cell] = code;
            boardChanged = true;
        }
    }
    fullRedraw = false;

    // The front picture and the screen are brought up to date only when they would show
    // something else; an unchanged paint copies nothing and asks nothing of the screen.
    const bool dragging = dragged.heldCell != -1;
    bool frontChanged = false;
    if (boardChanged || dragging || frontHadDrag) {
        targetCanvas = frontCanvas.get();
        copyWhole(*frontCanvas->pixels(), boardBitmap);
        // The dragged piece never touches boardBitmap, so a drag redraws no cells.
        if (dragging) drawCellSprite(dragged.heldCode, dragged.centreX, dragged.centreY, false);
        frontHadDrag = dragging;
        frontChanged = true;
    }
    QImage& shown = *BoardDisplay->canvas().pixels();
    if (frontChanged || shown.cacheKey() != shownKey) {
        copyWhole(shown, frontBitmap);
        shownKey = shown.cacheKey();  // a new or redrawn surface gets the board again
        BoardDisplay->flush();
    }
}

void TForm1::drawCellSprite(int code, int x, int y, bool restoreBackground) {
    const bool piece = code >= 0 && code <= 9;
    if (!piece && code != otak::MarkedEmpty && code != otak::Empty) return;
    QImage* target = targetCanvas ? targetCanvas->pixels() : nullptr;
    if (!target) return;

    const QRect area(x - 14, y - 14, render::kSpriteSize, render::kSpriteSize);
    if (restoreBackground) copyRect(*target, render::backgroundBitmap, area);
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
