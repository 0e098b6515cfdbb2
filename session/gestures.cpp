// The hand on the board: the player's gestures and the computer's alike, by stage. Pointing
// at a capture and clicking it (opening columns, choices among alternatives), taking a piece
// sideways into the emptied column (kas selection), carrying the kas to a landing (kas move).
// Highlights live in the cells' codes; every path into the engine unmarks all cells first.
#include <string>

#include "engine/execute.h"
#include "engine/record.h"
#include "session/game.h"
#include "session/refusal.h"
#include "session/stages.h"

namespace session {

namespace {

// Stages played by clicking: the opening columns and the choices among alternatives.
bool pointingStage(std::int32_t stage) { return isOpening(stage) || isChoice(stage); }

}  // namespace

// ---- Geometry and highlighting ------------------------------------------------------------

void Game::PixelToCell(int x, int y, DragState& d) const {
    const int cell = pixelToCell(x, y, cellSize_);
    d.heldCell = cell;
    if (cell == -1) return;
    const Point point = CellToPixel(cell);
    d.heldCode = position_[otak::cells + cell];
    d.centreX = point.x;
    d.centreY = point.y;
    d.offsetX = point.x - x;
    d.offsetY = point.y - y;
}

void Game::MarkCell(int cell) {
    std::int32_t& code = position_[otak::cells + cell];
    code = otak::markedCode(code);
}

void Game::UnmarkCell(int cell) {
    std::int32_t& code = position_[otak::cells + cell];
    code = otak::unmarkedCode(code);
}

void Game::MarkMove(int entry) {
    const otak::MoveEntry& move = otak::movesOf(position_).entries[entry];
    for (int k = 0; k < move.cellCount; ++k) MarkCell(move.cells[k]);
}

void Game::UnmarkAll() {
    for (int cell = 0; cell < otak::kCellCount; ++cell) UnmarkCell(cell);
}

// ---- Gestures -----------------------------------------------------------------------------

Changes Game::press(Point p) {
    if (!started()) return NothingChanged;
    const int cell = pixelToCell(p.x, p.y, cellSize_);
    if (ignoresPlayer()) {
        refusal_.refuse(turnRefusal(position_, demoRunning_, computerThinking(), cell));
        return BoardChanged;
    }
    PlayerActs();
    keysHold_ = false;
    refusal_.clear();
    clickEndsDrag_ = isKasDrag(stage());
    const Changes changes = Press(p) | BoardChanged;
    // At the stages played by clicking the click says; at the others nothing in the hand now
    // is a press refused.
    if (isKasDrag(stage()) && dragged_.heldCell == -1) refusal_.refuse(pressRefusal(position_, cell));
    return changes;
}

Changes Game::moveTo(Point p) {
    if (!started() || ignoresPlayer() || keysHold()) return NothingChanged;
    return Move(p);
}

Changes Game::release() {
    if (!started() || ignoresPlayer()) return NothingChanged;
    if (!playerHolds() || playerOverLanding()) return Release();
    // Let go away from a landing: told why, before the hand is emptied.
    const Refusal why =
        dropRefusal(position_, dragged_.heldCell, pixelToCell(dragged_.centreX, dragged_.centreY, cellSize_));
    const Changes changes = Release();
    if (why.refused()) refusal_.refuse(why);
    return changes;
}

Changes Game::click() {
    if (!started() || ignoresPlayer()) return NothingChanged;
    // The click that ends a drag's press and release is no click at a capture, even when the
    // drop has led to a choice among captures.
    const bool endsDrag = clickEndsDrag_;
    clickEndsDrag_ = false;
    if (!endsDrag && pointingStage(stage()) && selectedMove_ == -1) {
        const Refusal why = clickRefusal(position_, pointedCell_);
        if (why.refused()) refusal_.refuse(why);
    }
    return Click();
}

Changes Game::settleHand() {
    if (!started() || animPhase_ != 0) return NothingChanged;
    return PutHandBack();
}

Changes Game::PutHandBack() {
    const bool held = dragged_.heldCell != -1;
    if (held && isKasSelection(stage())) position_[otak::cells + dragged_.heldCell] = liftedCode_;
    dragged_.heldCell = -1;
    dropCell_ = -1;
    if (!held) return NothingChanged;
    selectedMove_ = -1;
    UnmarkAll();
    return BoardChanged;
}

Changes Game::Press(Point p) {
    const std::int32_t stage = this->stage();
    // A press while something is still in the hand: its release never came (it went to a
    // box or a menu). The piece goes back before anything else is picked up.
    Changes changes = dragged_.heldCell != -1 ? PutHandBack() : NothingChanged;
    if (isKasSelection(stage)) {
        GrabPiece(p.x, p.y);
    } else if (stage == otak::KasMove) {
        GrabKas(p.x, p.y);
    } else if (!pointingStage(stage) && !isOver(stage)) {
        otak::FatalError(("No such stage:" + std::to_string(stage)).c_str());
    }
    return changes | BoardChanged;
}

Changes Game::Move(Point p) {
    const std::int32_t stage = this->stage();
    if (pointingStage(stage)) {
        PointAtMove(p.x, p.y);
    } else if (isKasSelection(stage)) {
        DragPiece(p.x, p.y);
    } else if (stage == otak::KasMove) {
        DragKas(p.x, p.y);
    } else {
        return NothingChanged;
    }
    return BoardChanged;
}

Changes Game::Release() {
    const std::int32_t stage = this->stage();
    if (isKasSelection(stage)) return DropPiece() | BoardChanged;
    if (stage == otak::KasMove) return DropKas() | BoardChanged;
    return NothingChanged;
}

Changes Game::Click() {
    if (!pointingStage(stage())) return NothingChanged;
    return ChoosePointedMove() | BoardChanged;
}

Changes Game::Execute(int entry) {
    // A hint's search may still run on the worker (asked for between the press and the
    // release of this move), for the position this move leaves behind. It ends first.
    StopHint();
    UnmarkAll();
    // Whatever was refused before, a move has been made since.
    refusal_.clear();
    otak::playMove(record_, position_, entry);
    // The game's first capture: the score takes the options' place.
    return stage() == otak::OpeningSecond ? FirstCapture : NothingChanged;
}

// ---- Stages played by clicking ------------------------------------------------------------

void Game::PointAtMove(int x, int y) {
    DragState pointed;
    PixelToCell(x, y, pointed);
    pointedCell_ = pointed.heldCell;
    selectedMove_ = -1;
    if (pointed.heldCell == -1) return;
    // When several entries hold the cell, the last one in list order wins.
    const otak::MoveList& list = otak::movesOf(position_);
    for (int i = 0; i < list.entryCount; ++i) {
        const otak::MoveEntry& entry = list.entries[i];
        for (int k = 0; k < entry.cellCount; ++k) {
            if (entry.cells[k] == pointed.heldCell) selectedMove_ = i;
        }
    }
}

Changes Game::ChoosePointedMove() {
    if (selectedMove_ == -1) return NothingChanged;
    // An entry pointed at before the list changed under it (an undo, say) is no move.
    if (selectedMove_ < 0 || selectedMove_ >= otak::movesOf(position_).entryCount) {
        selectedMove_ = -1;
        return NothingChanged;
    }
    Changes changes = Execute(selectedMove_);
    if (!demoRunning_) changes |= handOff();
    selectedMove_ = -1;
    return changes;
}

// ---- Kas selection ------------------------------------------------------------------------

void Game::GrabPiece(int x, int y) {
    PixelToCell(x, y, dragged_);
    const otak::MoveList& list = otak::movesOf(position_);
    int first = -1;
    for (int i = 0; i < list.entryCount && dragged_.heldCell != -1; ++i) {
        if (list.entries[i].key == dragged_.heldCell) {
            first = i;
            break;
        }
    }
    if (first == -1) {
        dragged_.heldCell = -1;  // a miss, or a piece that is no candidate
        return;
    }
    selectedMove_ = first;
    dragged_.heldCode = otak::DraggedKasSide0 + position_[otak::sideToMove];
    dropCell_ = -1;
    // The piece is in the hand now; its cell shows empty until it is put down.
    std::int32_t& code = position_[otak::cells + dragged_.heldCell];
    liftedCode_ = code;
    code = otak::Empty;
}

void Game::DragPiece(int x, int y) {
    if (dragged_.heldCell == -1) return;
    dragged_.centreX = x + dragged_.offsetX;
    dragged_.centreY = y + dragged_.offsetY;
    DragState under;
    PixelToCell(dragged_.centreX, dragged_.centreY, under);
    dropCell_ = -1;
    UnmarkAll();
    const otak::BoardState& position = position_;
    const int side = position[otak::sideToMove];
    if (under.heldCell == -1 || otak::columnOf(under.heldCell) != position[otak::kasColumn + side] ||
        otak::rowOf(under.heldCell) != otak::rowOf(dragged_.heldCell)) {
        return;
    }
    // Over its own row of the kas column: show what the selection would capture, every
    // alternative together.
    dropCell_ = under.heldCell;
    const int n = otak::countAlternatives(position, selectedMove_);
    for (int k = selectedMove_; k < selectedMove_ + n; ++k) MarkMove(k);
}

Changes Game::DropPiece() {
    if (dragged_.heldCell == -1) return NothingChanged;
    position_[otak::cells + dragged_.heldCell] = liftedCode_;
    Changes changes = NothingChanged;
    if (dropCell_ != -1) changes |= Execute(selectedMove_);
    dragged_.heldCell = -1;
    dropCell_ = -1;
    // Also after a release off target: the player is still to move, and the hand-off only
    // refreshes the scoreboard.
    if (!demoRunning_ && selectedMove_ != -1) changes |= handOff();
    selectedMove_ = -1;
    return changes;
}

// ---- Kas move -----------------------------------------------------------------------------

void Game::GrabKas(int x, int y) {
    PixelToCell(x, y, dragged_);
    const otak::BoardState& position = position_;
    const int side = position[otak::sideToMove];
    dragged_.heldCode = otak::DraggedKasSide0 + side;
    selectedMove_ = -1;
    if (dragged_.heldCell != -1 && dragged_.heldCell == position[otak::kasCell + side]) {
        MarkCell(dragged_.heldCell);  // the kas's own cell shows highlighted while it is carried
    } else {
        dragged_.heldCell = -1;
    }
}

void Game::DragKas(int x, int y) {
    if (dragged_.heldCell == -1) return;
    dragged_.centreX = x + dragged_.offsetX;
    dragged_.centreY = y + dragged_.offsetY;
    DragState under;
    PixelToCell(dragged_.centreX, dragged_.centreY, under);
    const otak::MoveList& list = otak::movesOf(position_);
    selectedMove_ = -1;
    for (int i = 0; i < list.entryCount && under.heldCell != -1; ++i) {
        if (list.entries[i].key == under.heldCell) {
            selectedMove_ = i;
            break;
        }
    }
    UnmarkAll();
    MarkCell(dragged_.heldCell);
    if (selectedMove_ == -1) return;
    const int n = otak::countAlternatives(position_, selectedMove_);
    for (int k = selectedMove_; k < selectedMove_ + n; ++k) MarkMove(k);
}

Changes Game::DropKas() {
    if (dragged_.heldCell == -1) return NothingChanged;
    UnmarkAll();
    Changes changes = NothingChanged;
    if (selectedMove_ != -1) changes |= Execute(selectedMove_);
    dragged_.heldCell = -1;
    if (!demoRunning_ && selectedMove_ != -1) changes |= handOff();
    selectedMove_ = -1;
    return changes;
}

}  // namespace session
