#include "search_move.h"

#include <cstring>

namespace otak {

namespace {

inline void setCell(BoardState& position, LineMasks& masks, MoveUndo& undo, int cell, std::int32_t code) {
    const std::int32_t before = position[cells + cell];
    undo.changedCells[undo.changedCount] = cell;
    undo.changedCodes[undo.changedCount] = before;
    ++undo.changedCount;
    position[cells + cell] = code;
    changeCellInMasks(masks, cell, before, code);
}

// captureEntry and removePiece of the executor.
inline void capture(BoardState& position, LineMasks& masks, MoveUndo& undo, const MoveEntry& entry, int side) {
    for (int k = 0; k < entry.cellCount; ++k) {
        const int cell = entry.cells[k];
        const int value = pieceValue(position[cells + cell]);
        if (value == 0) FatalError("Removing non-removable token?");
        position[captured + side] += value;
        position[pointsLeft] -= value;
        setCell(position, masks, undo, cell, Empty);
    }
}

}  // namespace

void makeSearchMove(BoardState& position, LineMasks& masks, const MoveEntry& entry, MoveUndo& undo) {
    std::memcpy(undo.fields, &position[sideToMove], sizeof undo.fields);
    undo.changedCount = 0;
    const std::int32_t st = position[stage];
    const int side = position[sideToMove];
    switch (st) {
    case OpeningFirst:
    case OpeningSecond:
        position[kasColumn + side] = entry.key;
        [[fallthrough]];
    case KasSelectChoiceFirst:
    case KasSelectChoiceSecond:
    case KasMoveChoice:
        capture(position, masks, undo, entry, side);
        position[stage] = st == KasMoveChoice ? KasMove : st + 1;
        break;
    case KasSelectFirst:
    case KasSelectSecond: {
        // The piece becomes the kas: it leaves the count without being credited to anyone.
        const int kas = cellAt(rowOf(entry.key), position[kasColumn + side]);
        position[kasCell + side] = kas;
        position[pointsLeft] -= position[cells + entry.key] == TwoPoint ? 2 : 1;
        setCell(position, masks, undo, entry.key, Empty);
        setCell(position, masks, undo, kas, side);
        capture(position, masks, undo, entry, side);
        position[stage] = st + 2;
        break;
    }
    case KasMove:
        setCell(position, masks, undo, position[kasCell + side], Empty);
        setCell(position, masks, undo, entry.key, side);
        position[kasCell + side] = entry.key;
        capture(position, masks, undo, entry, side);
        break;
    default:
        return;  // a game that has ended takes no move
    }
    position[sideToMove] = 1 - side;
}

void unmakeSearchMove(BoardState& position, LineMasks& masks, const MoveUndo& undo) {
    for (int k = undo.changedCount - 1; k >= 0; --k) {
        const int cell = undo.changedCells[k];
        changeCellInMasks(masks, cell, position[cells + cell], undo.changedCodes[k]);
        position[cells + cell] = undo.changedCodes[k];
    }
    std::memcpy(&position[sideToMove], undo.fields, sizeof undo.fields);
}

}  // namespace otak
