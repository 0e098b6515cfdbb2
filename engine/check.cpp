/*
 * Tests a position against the rules every move must keep and returns the text of the first one
 * broken. checkPosition walks the cells, adding up the points as it goes, then compares the total,
 * the side to move and the stage. The move list comes last, because how many cells an entry may
 * capture depends on a stage already known to be valid.
 */
#include "engine/check.h"

namespace otak {

namespace {

bool onBoard(int cell) {
    const int row = rowOf(cell), column = columnOf(cell);
    return row >= 1 && row <= 11 && column >= 1 && column <= 11 && cell != kCentreCell;
}

bool knownStage(std::int32_t st) {
    return (st >= OpeningFirst && st <= KasMoveChoice) || st == GameOver || st == Scored;
}

const char* checkList(const BoardState& position) {
    const MoveList& list = movesOf(position);
    if (list.entryCount < 0 || list.entryCount > kMostMovesInAStage) return "a list of more than 40 entries";
    const bool opening = position[stage] == OpeningFirst || position[stage] == OpeningSecond;
    for (int j = 0; j < list.entryCount; ++j) {
        const MoveEntry& e = list.entries[j];
        if (opening ? e.cellCount != 5 : (e.cellCount < 1 || e.cellCount > 9 || e.cellCount % 2 == 0)) {
            return opening ? "an opening entry that captures other than five cells"
                           : "an entry that captures an even number of cells, or none, or more than nine";
        }
        for (int k = 0; k < e.cellCount; ++k) {
            // The range test must come before the board read, which uses the cell as an index.
            if (e.cells[k] < 0 || e.cells[k] >= kCellCount || !isPiece(unmarkedCode(position[cells + e.cells[k]]))) {
                return "an entry captures something that is no piece";
            }
            // Strictly increasing order also rules out a cell listed twice, which removePiece
            // would find empty the second time.
            if (k > 0 && e.cells[k] <= e.cells[k - 1]) return "an entry's captured cells out of order";
        }
    }
    return nullptr;
}

}  // namespace

const char* checkPosition(const BoardState& position) {
    int points = 0;
    for (int c = 0; c < kCellCount; ++c) {
        const std::int32_t code = unmarkedCode(position[cells + c]);
        if (!onBoard(c)) {
            if (code != Blocked) return "a cell off the board is not blocked";
            continue;
        }
        if (code != Empty && !isPiece(code) && code != KasSide0 && code != KasSide1) return "a cell with no known code";
        // Tested from code to cell only, since a side has no kas code on the board until it
        // selects its kas.
        if (code == KasSide0 && c != position[kasCell + 0]) return "side 0's kas code away from its kas cell";
        if (code == KasSide1 && c != position[kasCell + 1]) return "side 1's kas code away from its kas cell";
        points += pieceValue(code);
    }
    if (points != position[pointsLeft]) return "the points left differ from the pieces on the board";
    if (position[sideToMove] != 0 && position[sideToMove] != 1) return "no side to move";
    if (!knownStage(position[stage])) return "no known stage";
    return checkList(position);
}

}  // namespace otak
