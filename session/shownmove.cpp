/*
 * Turns a list entry into the cells and points to display, reading the position while the captured
 * pieces still stand on it, since their worth comes from those cells.
 */
#include "session/shownmove.h"

#include "session/handoff.h"
#include "session/stages.h"

namespace session {

ShownMove shownMove(const otak::BoardState& position, const otak::MoveEntry& entry) {
    ShownMove shown;
    shown.stage = position[otak::stage];
    shown.side = position[otak::sideToMove];
    if (!isChoice(shown.stage)) {
        const MovePath path = movePath(position, entry);
        shown.from = path.start;
        shown.to = path.target;
    }
    if (isOpening(shown.stage)) shown.column = entry.key;
    shown.capturedCount = entry.cellCount;
    for (int k = 0; k < entry.cellCount; ++k) {
        shown.captured[k] = entry.cells[k];
        // A piece lit by the highlight carries a marked code, so the mark comes off first.
        shown.points += otak::pieceValue(otak::unmarkedCode(position[otak::cells + entry.cells[k]]));
    }
    return shown;
}

}  // namespace session
