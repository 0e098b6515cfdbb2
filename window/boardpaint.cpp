// The window's two paint boxes drawn from the game: the board, through the board view, and
// the pattern's little picture beside the pattern list.
#include <QPainter>

#include "window/gui.h"

// The game's position, or the past one the record window shows.
void TForm1::BoardDisplayPaint(QObject*) { PaintShownBoard(); }

void TForm1::patternIconPaint(QObject*) {
    if (!game.started()) return;
    const otak::BoardState& position = game.position();
    const int a = patternIcon->width() / 11;

    QPainter& painter = patternIcon->canvas().painter();
    painter.fillRect(patternIcon->rect(), Qt::white);
    painter.fillRect(QRect(5 * a, 5 * a, a, a), patternIcon->colour());
    // The one-point pieces as black squares on white.
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        if (position[otak::cells + cell] != otak::OnePoint) continue;
        painter.fillRect(QRect(a * (otak::columnOf(cell) - 1), a * (otak::rowOf(cell) - 1), a, a), Qt::black);
    }
    patternIcon->flush();
}
