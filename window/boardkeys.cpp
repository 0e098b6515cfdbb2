// The board from the keyboard: it takes the focus when the window opens and is reached by
// Tab; the arrows move the game's cursor, Return and Space act at it, Escape puts back what
// the keys carry. A screen reader hears what stands at the cursor, in the board tooltip's
// words.
#include <QAccessible>
#include <QKeyEvent>

#include "window/gui.h"

bool TForm1::BoardKeyPress(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (ShowingPast()) return PastKeyPress(event);
    session::Changes changes = session::NothingChanged;
    switch (event.key()) {
    case Qt::Key_Left:
        changes = game.moveCursor(session::Direction::Left);
        break;
    case Qt::Key_Right:
        changes = game.moveCursor(session::Direction::Right);
        break;
    case Qt::Key_Up:
        changes = game.moveCursor(session::Direction::Up);
        break;
    case Qt::Key_Down:
        changes = game.moveCursor(session::Direction::Down);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        changes = game.cursorAct();
        break;
    case Qt::Key_Escape:
        changes = game.cursorCancel();
        break;
    default:
        return false;
    }
    Show(changes);
    DescribeCursor();
    return true;
}

void TForm1::DescribeCursor() {
    if (!game.started()) return;
    const int cell = game.cursorCell();
    const QPoint point = CellToPixel(cell);
    QString text = Say("Lorong ", "Column ") + QString::number(otak::columnOf(cell)) + Say(", baris ", ", row ") +
                   QString::number(otak::rowOf(cell));
    const QString tip = BoardToolTip(point.x(), point.y()).text;
    text += tip.isEmpty() ? Say(": kosong", ": empty") : ": " + tip;
    if (BoardDisplay->accessibleDescription() == text) return;
    BoardDisplay->setAccessibleDescription(text);
    QAccessibleEvent event(BoardDisplay, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
