/*
 * Compares positions by value, stopping at the first difference.
 */
#include "engine/position.h"

namespace otak {

bool sameList(const MoveList& a, const MoveList& b) {
    if (a.entryCount != b.entryCount) return false;
    for (int j = 0; j < a.entryCount; ++j) {
        const MoveEntry& x = a.entries[j];
        const MoveEntry& y = b.entries[j];
        // Equal cell counts are settled here, so the loop below may use either entry's; slots past
        // cellCount are never read.
        if (x.key != y.key || x.cellCount != y.cellCount || x.ordinal != y.ordinal) return false;
        for (int k = 0; k < x.cellCount; ++k) {
            if (x.cells[k] != y.cells[k]) return false;
        }
    }
    return true;
}

bool operator==(const BoardState& a, const BoardState& b) {
    return a.fields == b.fields && a.rules == b.rules && sameList(a.list, b.list);
}

}  // namespace otak
