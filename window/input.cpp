// The human's moves by mouse on the board. Each stage has its gesture: pointing at a capture
// and clicking it (opening columns, choices among alternatives), dragging a piece sideways
// into the emptied column (kas selection), dragging the kas to a landing (kas move). The
// computer's animation drives these same handlers with no sender, so its moves are executed,
// logged and handed on exactly like the human's.
//
// The handlers change cell codes but never repaint: the heartbeat repaints while a piece is
// held and draws the highlight of the designated entry.
#include <QGuiApplication>

#include <string>

#include "window/gui.h"
#include "session/geometry.h"
#include "session/stages.h"

bool TForm1::WithinRadius(int px, int py, int x, int y, int r) { return session::withinRadius(px, py, x, y, r); }

void TForm1::PixelToCell(int x, int y, DragState& d) const {
    const int cell = session::pixelToCell(x, y, cellSize);
    d.heldCell = cell;
    if (cell == -1) return;
    const QPoint point = CellToPixel(cell);
    d.heldCode = (*gameBoard)[otak::cells + cell];
    d.centreX = point.x();
    d.centreY = point.y();
    d.offsetX = point.x() - x;
    d.offsetY = point.y() - y;
}

// ---- Dispatch by stage ----------------------------------------------------------------

bool TForm1::IgnoredWhilePlaying(QObject* Sender) const {
    return Sender != nullptr && (demoRunning || animPhase != 0 || ComputerThinking());
}

// Stages played by clicking: the opening columns and the choices among alternatives.
static bool pointingStage(std::int32_t stage) { return session::isOpening(stage) || session::isChoice(stage); }

void TForm1::BoardDisplayMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    if (!gameBoard || IgnoredWhilePlaying(Sender) || Button != Qt::LeftButton) return;
    const std::int32_t stage = (*gameBoard)[otak::stage];
    if (session::isKasSelection(stage)) {
        GrabPiece(X, Y);
    } else if (stage == otak::KasMove) {
        GrabKas(X, Y);
    } else if (!pointingStage(stage) && !session::isOver(stage)) {
        otak::FatalError(("No such stage:" + std::to_string(stage)).c_str());
    }
    UpdateStatusLine();
}

void TForm1::BoardDisplayMouseMove(QObject* Sender, Qt::KeyboardModifiers, int X, int Y) {
    if (!gameBoard || IgnoredWhilePlaying(Sender)) return;
    const std::int32_t stage = (*gameBoard)[otak::stage];
    if (pointingStage(stage)) {
        PointAtMove(X, Y);
    } else if (session::isKasSelection(stage)) {
        DragPiece(X, Y);
    } else if (stage == otak::KasMove) {
        DragKas(X, Y);
    }
    UpdateStatusLine();
}

void TForm1::BoardDisplayMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
    if (!gameBoard || IgnoredWhilePlaying(Sender) || Button != Qt::LeftButton) return;
    const std::int32_t stage = (*gameBoard)[otak::stage];
    if (session::isKasSelection(stage)) {
        DropPiece();
    } else if (stage == otak::KasMove) {
        DropKas();
    }
    UpdateStatusLine();
}

void TForm1::BoardDisplayClick(QObject* Sender) {
    if (!gameBoard || IgnoredWhilePlaying(Sender)) return;
    if (pointingStage((*gameBoard)[otak::stage])) ChoosePointedMove();
    UpdateStatusLine();
}

void TForm1::ConnectBoardInput() {
    BoardDisplay->onMouseDown = [this](QObject* sender, Qt::MouseButton button, int x, int y) {
        BoardDisplayMouseDown(sender, button, QGuiApplication::keyboardModifiers(), x, y);
    };
    BoardDisplay->onMouseMove = [this](QObject* sender, int x, int y) {
        BoardDisplayMouseMove(sender, QGuiApplication::keyboardModifiers(), x, y);
    };
    BoardDisplay->onMouseUp = [this](QObject* sender, Qt::MouseButton button, int x, int y) {
        BoardDisplayMouseUp(sender, button, QGuiApplication::keyboardModifiers(), x, y);
    };
    BoardDisplay->onClick = [this](QObject* sender) { BoardDisplayClick(sender); };
    BoardDisplay->onToolTip = [this](int x, int y) { return BoardToolTip(x, y); };
}

// ---- Stages played by clicking --------------------------------------------------------

void TForm1::PointAtMove(int x, int y) {
    DragState pointed;
    PixelToCell(x, y, pointed);
    selectedMove = -1;
    if (pointed.heldCell == -1) return;
    // When several entries hold the cell, the last one in list order wins.
    const otak::MoveList& list = otak::movesOf(*gameBoard);
    for (int i = 0; i < list.entryCount; ++i) {
        const otak::MoveEntry& entry = list.entries[i];
        for (int k = 0; k < entry.cellCount; ++k) {
            if (entry.cells[k] == pointed.heldCell) selectedMove = i;
        }
    }
}

void TForm1::ChoosePointedMove() {
    if (selectedMove == -1) return;
    // An entry pointed at before the list changed under it (an undo, say) is no move.
    if (selectedMove < 0 || selectedMove >= otak::movesOf(*gameBoard).entryCount) {
        selectedMove = -1;
        return;
    }
    UnmarkAll();
    otak::applyMove(*gameBoard, selectedMove);
    // The game's first capture: the options give way to the score.
    if ((*gameBoard)[otak::stage] == otak::OpeningSecond) {
        scorePanel->show();
        modePanel->hide();
        mainLagiButton->hide();
    }
    if (!demoRunning) HandOffTurn();
    selectedMove = -1;
}

// ---- Kas selection --------------------------------------------------------------------

void TForm1::GrabPiece(int x, int y) {
    PixelToCell(x, y, dragged);
    const otak::MoveList& list = otak::movesOf(*gameBoard);
    int first = -1;
    for (int i = 0; i < list.entryCount && dragged.heldCell != -1; ++i) {
        if (list.entries[i].key == dragged.heldCell) {
            first = i;
            break;
        }
    }
    if (first == -1) {
        dragged.heldCell = -1;  // a miss, or a piece that is no candidate
        return;
    }
    selectedMove = first;
    dragged.heldCode = otak::DraggedKasSide0 + (*gameBoard)[otak::sideToMove];
    dropCell = -1;
    // The piece is in the hand now; its cell shows empty until it is put down.
    std::int32_t& code = (*gameBoard)[otak::cells + dragged.heldCell];
    liftedCode = code;
    code = otak::Empty;
}

void TForm1::DragPiece(int x, int y) {
    if (dragged.heldCell == -1) return;
    dragged.centreX = x + dragged.offsetX;
    dragged.centreY = y + dragged.offsetY;
    DragState under;
    PixelToCell(dragged.centreX, dragged.centreY, under);
    dropCell = -1;
    UnmarkAll();
    const otak::BoardState& position = *gameBoard;
    const int side = position[otak::sideToMove];
    if (under.heldCell == -1 || otak::columnOf(under.heldCell) != position[otak::kasColumn + side] ||
        otak::rowOf(under.heldCell) != otak::rowOf(dragged.heldCell)) {
        return;
    }
    // Over its own row of the kas column: show what the selection would capture, every
    // alternative together.
    dropCell = under.heldCell;
    const int n = otak::countAlternatives(position, selectedMove);
    for (int k = selectedMove; k < selectedMove + n; ++k) MarkMove(k);
}

void TForm1::DropPiece() {
    if (dragged.heldCell == -1) return;
    (*gameBoard)[otak::cells + dragged.heldCell] = liftedCode;
    if (dropCell != -1) {
        UnmarkAll();
        otak::applyMove(*gameBoard, selectedMove);
    }
    dragged.heldCell = -1;
    // Also after a release off target: the human is still to move, and the hand-off only
    // clears the teacher's text and refreshes the scoreboard.
    if (!demoRunning && selectedMove != -1) HandOffTurn();
    selectedMove = -1;
}

// ---- Kas move -------------------------------------------------------------------------

void TForm1::GrabKas(int x, int y) {
    PixelToCell(x, y, dragged);
    const otak::BoardState& position = *gameBoard;
    const int side = position[otak::sideToMove];
    dragged.heldCode = otak::DraggedKasSide0 + side;
    selectedMove = -1;
    if (dragged.heldCell != -1 && dragged.heldCell == position[otak::kasCell + side]) {
        MarkCell(dragged.heldCell);  // the kas's own cell shows highlighted while it is carried
    } else {
        dragged.heldCell = -1;
    }
}

void TForm1::DragKas(int x, int y) {
    if (dragged.heldCell == -1) return;
    dragged.centreX = x + dragged.offsetX;
    dragged.centreY = y + dragged.offsetY;
    DragState under;
    PixelToCell(dragged.centreX, dragged.centreY, under);
    const otak::MoveList& list = otak::movesOf(*gameBoard);
    selectedMove = -1;
    for (int i = 0; i < list.entryCount && under.heldCell != -1; ++i) {
        if (list.entries[i].key == under.heldCell) {
            selectedMove = i;
            break;
        }
    }
    UnmarkAll();
    MarkCell(dragged.heldCell);
    if (selectedMove == -1) return;
    const int n = otak::countAlternatives(*gameBoard, selectedMove);
    for (int k = selectedMove; k < selectedMove + n; ++k) MarkMove(k);
}

void TForm1::DropKas() {
    if (dragged.heldCell == -1) return;
    UnmarkAll();
    if (selectedMove != -1) otak::applyMove(*gameBoard, selectedMove);
    dragged.heldCell = -1;
    if (!demoRunning && selectedMove != -1) HandOffTurn();
    selectedMove = -1;
}
