#include "engine/search_move.h"

#include <cstring>

namespace otak {

namespace {

// Every cell a move changes goes from Empty to a kas or from a piece or a kas to Empty: it
// always changes occupancy, and a piece's kind mask changes with it. Toggling the same
// bits again takes the change back.
inline void toggleCell(LineMasks& masks, int cell, std::int32_t pieceOrNot) {
    const int row = rowOf(cell);
    const int column = columnOf(cell);
    const std::uint16_t rowBit = static_cast<std::uint16_t>(1u << column);
    const std::uint16_t columnBit = static_cast<std::uint16_t>(1u << row);
    masks.rowOccupied[row] ^= rowBit;
    masks.columnOccupied[column] ^= columnBit;
    if (isPiece(pieceOrNot)) {
        const bool one = pieceOrNot == OnePoint;
        (one ? masks.rowOne : masks.rowTwo)[row] ^= rowBit;
        (one ? masks.columnOne : masks.columnTwo)[column] ^= columnBit;
    }
}

inline void setCell(BoardState& position, LineMasks& masks, MoveUndo& undo, int cell, std::int32_t code) {
    const std::int32_t before = position[cells + cell];
    undo.changedCells[undo.changedCount] = cell;
    undo.changedCodes[undo.changedCount] = before;
    ++undo.changedCount;
    position[cells + cell] = code;
    toggleCell(masks, cell, before == Empty ? code : before);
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
    for (int k = 0; k < undo.changedCount; ++k) {
        const int cell = undo.changedCells[k];
        const std::int32_t before = undo.changedCodes[k];
        toggleCell(masks, cell, before);
        position[cells + cell] = before;
    }
    std::memcpy(&position[sideToMove], undo.fields, sizeof undo.fields);
}

}  // namespace otak
