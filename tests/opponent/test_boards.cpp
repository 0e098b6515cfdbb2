/*
 * Builds game positions by hand or by random play and returns them by reference. kasMoveBoard
 * writes straight into the shared gamePosition, so building another board there overwrites the
 * earlier one. randomPosition starts from a pattern and plays moves on it. Both call generateMoves
 * last, once the other fields are set, because the move list must match the position handed back.
 */
#include "test_boards.h"

namespace testboards {

using namespace otak;

BoardState& kasMoveBoard(int side, int captured0, int captured1, int kas0, int kas1,
                         std::initializer_list<Piece> pieces) {
    BoardState& p = gamePosition;
    // The whole array is blocked first and then rows and columns 1 to 11 are opened, which leaves
    // a blocked border around the playing area.
    for (int i = 0; i < kCellCount; ++i) p[cells + i] = Blocked;
    for (int row = 1; row <= 11; ++row) {
        for (int column = 1; column <= 11; ++column) p[cells + cellAt(row, column)] = Empty;
    }
    p[cells + kCentreCell] = Blocked;
    p[pointsLeft] = 0;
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
    p[sideToMove] = side;
    p[stage] = KasMove;
    p[moves] = kGameMoveList;
    generateMoves(p);
    return p;
}

BoardState& twoMoveEnding(int captured0, int captured1, bool leftover) {
    if (leftover) {
        return kasMoveBoard(0, captured0, captured1, cellAt(1, 1), cellAt(11, 11),
                            {{3, 2, OnePoint}, {9, 10, OnePoint}, {7, 4, OnePoint}, {7, 5, OnePoint},
                             {8, 4, OnePoint}, {8, 5, OnePoint}});
    }
    return kasMoveBoard(0, captured0, captured1, cellAt(1, 1), cellAt(11, 11),
                        {{3, 2, OnePoint}, {9, 10, OnePoint}});
}

BoardState& randomPosition(std::mt19937& random, int moves) {
    gameSettings.openingRule = static_cast<int>(random() % 2);
    gameSettings.kasJump = static_cast<int>(random() % 2);
    BoardState& p = loadPattern(patternTable[random() % kPatternCount]);
    if (random() % 2 == 0) {
        p[sideToMove] = 0;
        generateOpening(p);
    }
    // Whole moves, as the move log replays them: never a capture-choice stage.
    moveLog.replaying = true;
    for (int k = 0; k < moves && p[stage] != GameOver; ++k) {
        // The remainder needs a non-zero entryCount, so this relies on a game that is not over
        // having at least one move.
        applyMove(p, static_cast<int>(random() % static_cast<unsigned>(movesOf(p).entryCount)));
    }
    moveLog.replaying = false;
    generateMoves(p);
    return p;
}

int searchWithoutDeadline(int depth) {
    // The largest signed 32-bit value stands for no deadline.
    std::int32_t deadline = 0x7FFFFFFF;
    return searchToDepth(depth, deadline);
}

}  // namespace testboards
