/*
 * Builds positions from drawn rows or from a list of pieces, and writes move lists as text to
 * compare. Both builders start from blockedBoard and add to pointsLeft for the pieces they set
 * down. fromRows leaves the kas columns at -1 and the list empty, while kasMoveBoard fills in the
 * kas columns and captured totals and generates the list last, from the finished position.
 */
#include "tests/support/boards.h"

namespace testboard {

namespace {

// Every cell blocked, no kas, nothing captured, an empty list.
BoardState blockedBoard(int side, std::int32_t st) {
    BoardState p{};
    // Cells that a builder does not fill later stay blocked.
    for (int i = 0; i < kCellCount; ++i) p[cells + i] = Blocked;
    p[sideToMove] = side;
    p[stage] = st;
    p[kasColumn + 0] = p[kasColumn + 1] = -1;
    p[kasCell + 0] = p[kasCell + 1] = -1;
    movesOf(p).entryCount = 0;
    return p;
}

}  // namespace

BoardState fromRows(std::initializer_list<const char*> rows, int side, std::int32_t st) {
    BoardState p = blockedBoard(side, st);
    int row = 1;
    for (const char* text : rows) {
        // Each text needs eleven characters, as column 11 reads text[10].
        for (int column = 1; column <= 11; ++column) {
            const int cell = cellAt(row, column);
            switch (text[column - 1]) {
            case 'P':
                p[cells + cell] = TwoPoint;
                p[pointsLeft] += 2;
                break;
            case 'H':
                p[cells + cell] = OnePoint;
                p[pointsLeft] += 1;
                break;
            case 'K':
                p[cells + cell] = KasSide0;
                p[kasCell + 0] = cell;
                break;
            case 'k':
                p[cells + cell] = KasSide1;
                p[kasCell + 1] = cell;
                break;
            case '.':
                p[cells + cell] = Empty;
                break;
            // Any other character, '-' among them, leaves the cell blocked as it began.
            default:
                break;
            }
        }
        ++row;
    }
    return p;
}

BoardState kasMoveBoard(int side, int captured0, int captured1, int kas0, int kas1,
                        std::initializer_list<Piece> pieces) {
    BoardState p = blockedBoard(side, KasMove);
    // Opening the cells comes first, since it would wipe out pieces and kases already placed; the
    // centre is then blocked again.
    for (int row = 1; row <= 11; ++row) {
        for (int column = 1; column <= 11; ++column) p[cells + cellAt(row, column)] = Empty;
    }
    p[cells + kCentreCell] = Blocked;
    for (const Piece& piece : pieces) {
        p[cells + cellAt(piece.row, piece.column)] = piece.code;
        p[pointsLeft] += pieceValue(piece.code);
    }
    p[cells + kas0] = KasSide0;
    p[cells + kas1] = KasSide1;
    p[kasCell + 0] = kas0;
    p[kasCell + 1] = kas1;
    p[kasColumn + 0] = columnOf(kas0);
    p[kasColumn + 1] = columnOf(kas1);
    p[captured + 0] = captured0;
    p[captured + 1] = captured1;
    // Needs the stage, side, cells and kas places above to be set already.
    generateMoves(p);
    return p;
}

// The two lone pieces lie alike to their kases: (3,2) is two rows and one column from (1,1), as
// (9,10) is from (11,11). With the block pointsLeft starts at 6, and at 4 once both are captured.
BoardState twoMoveEnding(int captured0, int captured1, bool leftover) {
    if (leftover) {
        return kasMoveBoard(0, captured0, captured1, cellAt(1, 1), cellAt(11, 11),
                            {{3, 2, OnePoint},
                             {9, 10, OnePoint},
                             {7, 4, OnePoint},
                             {7, 5, OnePoint},
                             {8, 4, OnePoint},
                             {8, 5, OnePoint}});
    }
    return kasMoveBoard(0, captured0, captured1, cellAt(1, 1), cellAt(11, 11), {{3, 2, OnePoint}, {9, 10, OnePoint}});
}

std::string cellsText(const MoveEntry& e) {
    std::string s;
    for (int k = 0; k < e.cellCount; ++k) {
        if (k) s += ' ';
        s += std::to_string(rowOf(e.cells[k])) + "," + std::to_string(columnOf(e.cells[k]));
    }
    return s;
}

// Keeps the list's own order, so a comparison checks the order of entries as well as their
// content.
std::vector<std::string> listText(const BoardState& p) {
    std::vector<std::string> out;
    const MoveList& list = movesOf(p);
    for (int j = 0; j < list.entryCount; ++j) {
        out.push_back(std::to_string(list.entries[j].key) + ":" + cellsText(list.entries[j]));
    }
    return out;
}

}  // namespace testboard
