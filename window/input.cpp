// The player's mouse on the board. Each event becomes the game's gesture at the same point:
// a press, a pointer move, a release, a click. The game decides what that gesture does at
// the stage it is at, and ignores it while the computer's turn is under way or the demo
// plays; the window then shows what changed.
#include <QGuiApplication>

#include "window/gui.h"

QPoint TForm1::CellToPixel(int cell) const {
    const session::Point point = game.CellToPixel(cell);
    return QPoint(point.x, point.y);
}

void TForm1::BoardDisplayMouseDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    NoteBoardPointer(X, Y);
    if (Button != Qt::LeftButton || ShowingPast()) return;
    game.pointerUsed();
    Show(game.press({X, Y}));
}

void TForm1::BoardDisplayMouseMove(QObject*, Qt::KeyboardModifiers, int X, int Y) {
    NoteBoardPointer(X, Y);
    if (ShowingPast()) return;  // a past position takes no move
    Show(game.moveTo({X, Y}));
}

void TForm1::BoardDisplayMouseUp(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
    if (Button != Qt::LeftButton || ShowingPast()) return;
    Show(game.release());
}

void TForm1::BoardDisplayClick(QObject*) {
    if (!ShowingPast()) Show(game.click());
}

void TForm1::ConnectBoardInput() {
    BoardDisplay->onMouseDown = [this](QObject* sender, Qt::MouseButton button, int x, int y) {
        BoardDisplayMouseDown(sender, button, QGuiApplication::keyboardModifiers(), x, y);
    };
    BoardDisplay->onMouseMove = [this](QObject* sender, Qt::MouseButtons buttons, int x, int y) {
        // A piece carried with the button up: its release went elsewhere (to a box that came
        // up, say), and it goes back rather than following the pointer. One carried by the
        // keys stays where they took it.
        if (!(buttons & Qt::LeftButton) && !game.keysHold()) Show(game.settleHand());
        BoardDisplayMouseMove(sender, QGuiApplication::keyboardModifiers(), x, y);
    };
    BoardDisplay->onMouseUp = [this](QObject* sender, Qt::MouseButton button, int x, int y) {
        BoardDisplayMouseUp(sender, button, QGuiApplication::keyboardModifiers(), x, y);
    };
    BoardDisplay->onClick = [this](QObject* sender) { BoardDisplayClick(sender); };
    BoardDisplay->onToolTip = [this](int x, int y) { return BoardToolTip(x, y); };
}
