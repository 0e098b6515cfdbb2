// The player's mouse on the real board: pointer moves, presses, releases and drags made with
// QTest's real mouse events, and each legal move of the human's list made as a person aims
// at it (any cell that designates the entry, a drag held a little off the piece's point).
#pragma once

#include <QPoint>

#include <functional>
#include <memory>
#include <string>

#include "window/gui.h"

class BoardMouse {
public:
    explicit BoardMouse(TForm1& form);
    ~BoardMouse();

    QPoint pointOf(int cell) const { return form_.CellToPixel(cell); }

    // Moving the pointer with no button held: QTest moves the cursor, and the window system
    // reports the move (in a real window a moment later: the pointer waits for it). A
    // cursor that does not move reports nothing, so it first steps aside by a pixel.
    void hover(QPoint p);
    void press(QPoint p, Qt::MouseButton button = Qt::LeftButton);
    void release(QPoint p, Qt::MouseButton button = Qt::LeftButton);
    // With a button held, QTest sends the move to the board itself.
    void moveHeld(QPoint p);
    // A person's click: point at the place, then press and release there.
    void clickAt(QPoint p);
    // A person's drag: a press a little off the piece's point, a few moves along the way,
    // and a release where the piece, held at the same offset, covers the target.
    void dragBy(QPoint fromPoint, QPoint toPoint, QPoint grip);

    // A cell of entry `e` that designates it: when several entries hold a cell, pointing
    // picks the last of them. -1 when there is none.
    int designatingCell(int e) const;
    // The first entry with the key of entry `e`: the one a drag designates.
    int firstOfKey(int e) const;

    // Points at entry `e` and clicks it, in a stage played by clicking. Returns what went
    // wrong, or an empty text.
    std::string clickEntry(int e, QPoint aim = QPoint(4, -5));
    // Plays entry `e` of the human's list by mouse, including the choice among alternative
    // captures that a drag may lead to. Returns what went wrong, or an empty text.
    std::string playHumanMove(int e, QPoint grip = QPoint(-6, 5));

    // Told just before every release of the left button: the moment a gesture ends.
    std::function<void()> beforeRelease;
    // Told after every mouse event this pointer sends to the board.
    std::function<void()> afterEvent;

private:
    class MoveWatch;

    QWidget* board() const { return form_.BoardDisplay; }
    const otak::BoardState& position() const;
    void moveCursor(QPoint p);
    void sent();

    TForm1& form_;
    std::unique_ptr<MoveWatch> watch_;  // the pointer moves the board has been told of
};
