#include "engine/movegen.h"

namespace otak {

namespace {

struct Run {
    std::int32_t code;  // first non-empty code met
    int length;         // pieces of that code in the run, 0 when the code is no piece
    int stop;           // first cell past the run (or the cell of the code itself when no piece)
};

// Scans from `landing` in steps of `step`, skipping empty cells. The border and the
// centre are Blocked, so every scan stops inside the board array.
Run scanRun(const BoardState& position, int landing, int step) {
    int cell = landing + step;
    while (position[cells + cell] == Empty) cell += step;
    Run run{position[cells + cell], 0, cell};
    if (!isPiece(run.code)) return run;
    for (;;) {
        std::int32_t code = position[cells + cell];
        if (code == run.code) {
            ++run.length;
        } else if (code != Empty) {
            break;
        }
        cell += step;
    }
    run.stop = cell;
    return run;
}

void addKasMovesAlong(BoardState& position, int kas, int travel, int captureStep) {
    for (int landing = kas + travel; position[cells + landing] == Empty; landing += travel) {
        addRunCaptures(position, landing, landing, captureStep);
    }
}

void addCandidate(BoardState& position, int candidate, int landing) {
    std::int32_t piece = position[cells + candidate];
    if (!isPiece(piece)) return;
    // The candidate leaves its cell to become the kas, so it counts as empty meanwhile.
    position[cells + candidate] = Empty;
    addRunCaptures(position, candidate, landing, 1);
    addRunCaptures(position, candidate, landing, kRowWidth);
    position[cells + candidate] = piece;
}

}  // namespace

void addEntry(BoardState& position, int key, int cellCount, int start, int step) {
    MoveList& list = movesOf(position);
    MoveEntry& entry = list.entries[list.entryCount];
    entry.ordinal = list.entryCount;
    ++list.entryCount;
    entry.key = key;
    entry.cellCount = cellCount;
    int cell = start;
    for (int taken = 0; taken < cellCount; cell += step) {
        if (position[cells + cell] != Empty) entry.cells[taken++] = cell;
    }
}

void addRunCaptures(BoardState& position, int key, int landing, int step) {
    const Run forward = scanRun(position, landing, step);
    const Run backward = scanRun(position, landing, -step);
    if (forward.code == backward.code) {
        // One run through the landing; a non-piece on both sides gives lengths 0 + 0.
        int length = backward.length + forward.length;
        if (length % 2 == 1) addEntry(position, key, length, backward.stop + step, step);
        return;
    }
    if (backward.length % 2 == 1) addEntry(position, key, backward.length, backward.stop + step, step);
    if (forward.length % 2 == 1) addEntry(position, key, forward.length, landing + step, step);
}

bool openingColumnAllowed(int openingRule, int column, int otherColumn) {
    if (openingRule == 0) return column != 12 - otherColumn;  // never the column opposite
    if (otherColumn == -1) return true;
    if (otherColumn == 6) return column != 6;
    if (otherColumn < 6) return column >= 6;
    return column <= 6;
}

void generateOpening(BoardState& position) {
    movesOf(position).entryCount = 0;
    const int side = position[sideToMove];
    const int firstRow = side == 0 ? 1 : 7;
    const int other = position[kasColumn + 1 - side];
    for (int column = 1; column <= 11; ++column) {
        if (openingColumnAllowed(position.rules.openingRule, column, other))
            addEntry(position, column, 5, cellAt(firstRow, column), kRowWidth);
    }
}

void generateKasSelection(BoardState& position) {
    movesOf(position).entryCount = 0;
    const int side = position[sideToMove];
    const int column = position[kasColumn + side];
    const int distance = position.rules.kasJump == 0 ? 1 : 2;
    const int firstRow = side == 0 ? 1 : 7;
    for (int row = firstRow; row < firstRow + 5; ++row) {
        const int landing = cellAt(row, column);
        if (column - distance >= 1) addCandidate(position, landing - distance, landing);
        if (column + distance <= 11) addCandidate(position, landing + distance, landing);
    }
}

void generateMoves(BoardState& position) {
    switch (position[stage]) {
    case OpeningFirst:
    case OpeningSecond:
        generateOpening(position);
        return;
    case KasSelectFirst:
    case KasSelectSecond:
        generateKasSelection(position);
        return;
    default:
        break;
    }
    movesOf(position).entryCount = 0;
    const int side = position[sideToMove];
    const int kas = position[kasCell + side];
    // Without a kas of its own on the board (a stage before the kas selections), a side
    // has no kas moves; checking here keeps the scans inside the board array.
    if (kas < 0 || kas >= kCellCount || position[cells + kas] != side) return;
    // A kas that travels along a column captures along the row where it stops, and the
    // other way round; the order of the directions is part of the list's fixed order.
    addKasMovesAlong(position, kas, -kRowWidth, 1);
    addKasMovesAlong(position, kas, kRowWidth, 1);
    addKasMovesAlong(position, kas, 1, kRowWidth);
    addKasMovesAlong(position, kas, -1, kRowWidth);
}

}  // namespace otak
