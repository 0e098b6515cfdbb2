// Positions drawn as text, for tests that need a particular arrangement of pieces.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "otak.h"

namespace testboard {

using namespace otak;

// Eleven rows of eleven characters, row 1 first: P two-point, H one-point, K side 0's
// kas, k side 1's kas, '.' empty, '-' blocked. The position uses a spare move list so it
// never disturbs the game's own list.
inline BoardState fromRows(std::initializer_list<const char*> rows, int side = 1, std::int32_t st = KasMove,
                           int listSlot = kSpareMoveListBase) {
    BoardState p{};
    for (int i = 0; i < kCellCount; ++i) p[cells + i] = Blocked;
    p[moves] = listSlot;
    p[sideToMove] = side;
    p[stage] = st;
    p[kasColumn + 0] = p[kasColumn + 1] = -1;
    p[kasCell + 0] = p[kasCell + 1] = -1;
    int row = 1;
    for (const char* text : rows) {
        for (int column = 1; column <= 11; ++column) {
            const int cell = cellAt(row, column);
            switch (text[column - 1]) {
            case 'P': p[cells + cell] = TwoPoint; p[pointsLeft] += 2; break;
            case 'H': p[cells + cell] = OnePoint; p[pointsLeft] += 1; break;
            case 'K': p[cells + cell] = KasSide0; p[kasCell + 0] = cell; break;
            case 'k': p[cells + cell] = KasSide1; p[kasCell + 1] = cell; break;
            case '.': p[cells + cell] = Empty; break;
            default: break;
            }
        }
        ++row;
    }
    movesOf(p).entryCount = 0;
    return p;
}

// The cells of an entry as (row, column) text, e.g. "3,4 3,5", for readable expectations.
inline std::string cellsText(const MoveEntry& e) {
    std::string s;
    for (int k = 0; k < e.cellCount; ++k) {
        if (k) s += ' ';
        s += std::to_string(rowOf(e.cells[k])) + "," + std::to_string(columnOf(e.cells[k]));
    }
    return s;
}

inline std::vector<std::string> listText(const BoardState& p) {
    std::vector<std::string> out;
    const MoveList& list = movesOf(p);
    for (int j = 0; j < list.entryCount; ++j) {
        out.push_back(std::to_string(list.entries[j].key) + ":" + cellsText(list.entries[j]));
    }
    return out;
}

// Resets the process-wide records a test may have changed.
inline void resetGlobals() {
    gameSettings = GameSettings{};
    moveLog = MoveLog{};
}

}  // namespace testboard
