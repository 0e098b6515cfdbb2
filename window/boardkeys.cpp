// The board from the keyboard: it takes the focus when the window opens and is reached by
// Tab; the arrows move the game's cursor, Return and Space act at it, Escape puts back what
// the keys carry. A screen reader follows the cursor from cell to cell of the board's table
// (boardaccess.h), each named in the board tooltip's words.
#include <QAccessible>
#include <QKeyEvent>

#include "window/boardaccess.h"
#include "window/gui.h"

bool TForm1::BoardKeyPress(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (ShowingPast()) return PastKeyPress(event);
    session::Changes changes = session::NothingChanged;
    // The game keeps a refusal until the next gesture, which a free step of the cursor is
    // not: only Return, Space and a carried piece's arrow can have been refused just now.
    const bool acts = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Space;
    const bool mayBeRefused = acts || game.keysHold();
    const int cellBefore = game.cursorCell();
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
    // The news told at the cell is old once a key of the board's has been pressed.
    boardNews.clear();
    Show(changes);
    DescribeCursor();
    if (mayBeRefused && event.key() != Qt::Key_Escape && game.cursorCell() == cellBefore) TellRefusal();
    return true;
}

void TForm1::DescribeCursor() {
    if (!game.started()) return;
    const int cell = game.cursorCell();
    const QString text = BoardCellName(cell);
    const bool moved = cell != describedCell;
    if (!moved && BoardDisplay->accessibleDescription() == text) return;
    describedCell = cell;
    // The cursor's cell takes the focus, or says its new name where it stood.
    QAccessibleEvent event(BoardDisplay, moved ? QAccessible::Focus : QAccessible::NameChanged);
    event.setChild(boardaccess::childOf(cell));
    QAccessible::updateAccessibility(&event);
    if (boardNewsHeard) boardNewsHeard(event);
    // The board's own description follows the cursor too, for whatever reads the widget alone.
    // Qt tells of that change itself: after the focus has gone to the cell, so that it is news
    // of the board, which the screen reader has just left for the cell.
    BoardDisplay->setAccessibleDescription(text);
}
