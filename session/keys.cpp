// The board played from the keyboard: a cursor over the points that the arrows move, and
// Return, Space and Escape at it. Each key becomes the gesture the pointer would make at the
// cursor's point, through the same operations, so a key can do nothing a drag could not.
#include <algorithm>

#include "engine/position.h"
#include "session/game.h"
#include "session/refusal.h"
#include "session/stages.h"

namespace session {

namespace {

// The step of a direction on the board's cells.
int stepOf(Direction direction) {
    switch (direction) {
    case Direction::Left:
        return -1;
    case Direction::Right:
        return 1;
    case Direction::Up:
        return -otak::kRowWidth;
    case Direction::Down:
        return otak::kRowWidth;
    }
    return 0;
}

bool onBoard(int cell) {
    const int row = otak::rowOf(cell), column = otak::columnOf(cell);
    return row >= 1 && row <= 11 && column >= 1 && column <= 11;
}

}  // namespace

Changes Game::moveCursor(Direction direction) {
    if (!started()) return NothingChanged;
    keysUsedLast_ = true;
    const bool wasShown = cursorShown_;
    cursorShown_ = true;
    const int next = cursorCell_ + stepOf(direction);
    // The step stays within the row or the column it is taken along.
    const bool sideways = direction == Direction::Left || direction == Direction::Right;
    if (sideways ? otak::rowOf(next) != otak::rowOf(cursorCell_) || !onBoard(next) : !onBoard(next)) {
        return wasShown ? NothingChanged : BoardChanged;
    }
    if (!keysHold()) {
        cursorCell_ = next;
        return BoardChanged;
    }

    const otak::BoardState& position = position_;
    const int from = dragged_.heldCell;
    const int side = position[otak::sideToMove];
    if (isKasSelection(stage())) {
        // Sideways only, between the piece's own point and its row's point in the empty column.
        const int target = position[otak::kasColumn + side];
        const int lo = std::min(otak::columnOf(from), target), hi = std::max(otak::columnOf(from), target);
        if (!sideways || otak::columnOf(next) < lo || otak::columnOf(next) > hi) {
            refusal_.refuse(refusalAt(Refused::SidewaysOnly, position, next));
            return BoardChanged;
        }
    } else {
        // Along the kas's row or column, over empty points only.
        if (otak::rowOf(next) != otak::rowOf(from) && otak::columnOf(next) != otak::columnOf(from)) {
            refusal_.refuse(refusalAt(Refused::KasOffLine, position, next));
            return BoardChanged;
        }
        const int step = otak::rowOf(next) == otak::rowOf(from) ? 1 : otak::kRowWidth;
        const int lo = std::min(from, next), hi = std::max(from, next);
        for (int cell = lo; cell <= hi; cell += step) {
            if (cell == from) continue;
            if (otak::unmarkedCode(position[otak::cells + cell]) != otak::Empty) {
                refusal_.refuse(refusalAt(Refused::KasBlocked, position, next));
                return BoardChanged;
            }
        }
    }
    // A step the carried piece could take: whatever an arrow refused before is past.
    refusal_.clear();
    cursorCell_ = next;
    return Move(CellToPixel(next)) | BoardChanged;
}

Changes Game::cursorAct() {
    if (!started()) return NothingChanged;
    keysUsedLast_ = true;
    cursorShown_ = true;
    if (ignoresPlayer()) {
        refusal_.refuse(turnRefusal(position_, demoRunning_, computerThinking(), cursorCell_));
        return BoardChanged;
    }
    const Point point = CellToPixel(cursorCell_);
    const std::int32_t stage = this->stage();
    // The pointer's own gestures at the cursor's point, each told why when it is refused.
    if (isKasDrag(stage)) {
        if (playerHolds()) {
            keysHold_ = false;
            return release() | BoardChanged;
        }
        // Taken up at its very point, the piece is carried with no offset.
        Changes changes = press(point);
        keysHold_ = dragged_.heldCell != -1;
        return changes | BoardChanged;
    }
    if (isOpening(stage) || isChoice(stage)) {
        PlayerActs();
        refusal_.clear();
        clickEndsDrag_ = false;
        Move(point);
        return click() | BoardChanged;
    }
    return BoardChanged;
}

Changes Game::cursorCancel() {
    if (!started()) return NothingChanged;
    keysUsedLast_ = true;
    if (!playerHolds()) return NothingChanged;
    cursorCell_ = dragged_.heldCell;
    keysHold_ = false;
    return PutHandBack();
}

}  // namespace session
