// One small board for the teacher's cases: two-point pieces along row 2, one-point pieces
// elsewhere, and row 4's first five cells empty; its list is written by hand, so that each
// case knows exactly what every entry captures and how many alternatives share its key.
#pragma once

#include <vector>

#include "tests/support/boards.h"
#include "otak.h"

namespace teachertest {

struct Listed {
    int key;
    std::vector<int> cells;
};

inline int at(int row, int column) { return otak::cellAt(row, column); }

// A: two alternatives, 3 points (three one-point pieces) and 2 points (one two-point piece);
// B: one capture worth 7 (two two-point pieces and three one-point pieces).
inline std::vector<Listed> threeEntries(int keyA, int keyB) {
    return {{keyA, {at(3, 1), at(3, 2), at(3, 3)}},
            {keyA, {at(2, 1)}},
            {keyB, {at(2, 4), at(2, 5), at(3, 4), at(3, 5), at(3, 6)}}};
}

inline otak::BoardState teacherBoard(std::int32_t stage, const std::vector<Listed>& entries, int side = 1) {
    otak::BoardState position =
        testboard::fromRows({"HHHHHHHHHHH", "PPPPPPPPPPP", "HHHHHHHHHHH", ".....HHHHHH", "HHHHHHHHHHH", "HHHHH-HHHHH",
                             "HHHHHHHHHHH", "HHHHHHHHHHH", "HHHHHHHHHHH", "HHHHHHHHHHH", "HHHHHHHHHHH"},
                            side, stage);
    otak::MoveList& list = otak::movesOf(position);
    list.entryCount = int(entries.size());
    for (int e = 0; e < list.entryCount; ++e) {
        otak::MoveEntry& entry = list.entries[e];
        entry.key = entries[e].key;
        entry.cellCount = int(entries[e].cells.size());
        for (int k = 0; k < entry.cellCount; ++k) entry.cells[k] = entries[e].cells[k];
        entry.ordinal = e;
    }
    return position;
}

}  // namespace teachertest
