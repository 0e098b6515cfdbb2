/*
 * Explains a gesture that comes to nothing: the stage, the cells' codes and the move list are read
 * to find which rule stood in the way, and the answer is a Refusal carrying the facts of the
 * position at that moment. The checks for a press, a drop and a click return a default Refusal
 * when they find nothing to object to, and they leave the position untouched. Game passes the
 * reason to a RefusalNote, which keeps the latest one and times its cue on the board from the
 * heartbeat.
 */
#include "session/refusal.h"

#include <algorithm>
#include <cstdlib>

#include "session/stages.h"

namespace session {

namespace {

// The mover's five rows: the top ones for side 0, the bottom ones for side 1.
bool inHalf(int cell, int side) {
    // Row 6 belongs to neither half, so a cell there fails for both sides.
    const int row = otak::rowOf(cell);
    return side == 0 ? row >= 1 && row <= 5 : row >= 7 && row <= 11;
}

// Highlighting is written into the cell's own code, so it is stripped before any comparison; the
// carried kas, for one, is marked.
std::int32_t codeAt(const otak::BoardState& position, int cell) {
    return otak::unmarkedCode(position[otak::cells + cell]);
}

bool isKas(std::int32_t code) { return code == otak::KasSide0 || code == otak::KasSide1; }

// The key is the piece's cell at a kas selection and the landing at a kas move, so one test serves
// both the press and the drop.
bool hasKey(const otak::MoveList& list, int key) {
    return std::any_of(list.entries, list.entries + list.entryCount,
                       [key](const otak::MoveEntry& entry) { return entry.key == key; });
}

bool captures(const otak::MoveList& list, int cell) {
    return std::any_of(list.entries, list.entries + list.entryCount, [cell](const otak::MoveEntry& entry) {
        return std::find(entry.cells, entry.cells + entry.cellCount, cell) != entry.cells + entry.cellCount;
    });
}

// Expects a cell on the board that is no entry's key. The first test that fails names the reason,
// so their order decides what the player is told.
Refusal kasSelectionPress(const otak::BoardState& position, int cell) {
    const int side = position[otak::sideToMove];
    const std::int32_t code = codeAt(position, cell);
    if (isKas(code)) return refusalAt(Refused::TheirKas, position, cell);
    if (!otak::isPiece(code)) return refusalAt(Refused::NoPiece, position, cell);
    if (!inHalf(cell, side)) return refusalAt(Refused::NotYourPiece, position, cell);
    // With the kas column at 6, a kasJump of 0 accepts columns 5 and 7, any other value columns 4
    // and 8.
    const int distance = position.rules.kasJump == 0 ? 1 : 2;
    if (std::abs(otak::columnOf(cell) - position[otak::kasColumn + side]) != distance) {
        return refusalAt(Refused::NotBesideColumn, position, cell);
    }
    // A piece at the right distance is a candidate: listed when, and only when, it captures.
    return refusalAt(Refused::CapturesNothing, position, cell);
}

Refusal kasDrop(const otak::BoardState& position, int from, int to) {
    if (to == -1) return refusalAt(Refused::KasOffPoints, position, from);
    const bool alongRow = otak::rowOf(to) == otak::rowOf(from);
    if (!alongRow && otak::columnOf(to) != otak::columnOf(from)) return refusalAt(Refused::KasOffLine, position, to);
    const int step = alongRow ? 1 : otak::kRowWidth;
    // Walking from the lower cell to the higher covers both directions: from column 6 to column 3
    // of a row, columns 3, 4 and 5 are tested, the landing included.
    const int lo = std::min(from, to), hi = std::max(from, to);
    for (int cell = lo; cell <= hi; cell += step) {
        // The kas still stands on its own cell while it is carried, so that cell must be skipped
        // or every drop would count as blocked.
        if (cell != from && codeAt(position, cell) != otak::Empty) return refusalAt(Refused::KasBlocked, position, to);
    }
    // A landing it reaches is listed when, and only when, it captures there.
    if (hasKey(otak::movesOf(position), to)) return Refusal{};
    return refusalAt(Refused::KasCapturesNothing, position, to);
}

}  // namespace

Refusal refusalAt(Refused kind, const otak::BoardState& position, int cell) {
    Refusal r;
    r.kind = kind;
    r.stage = position[otak::stage];
    r.side = position[otak::sideToMove];
    r.cell = cell;
    // Outside the two kas move stages the cell is given as -1.
    r.kasCell = r.stage == otak::KasMove || r.stage == otak::KasMoveChoice ? position[otak::kasCell + r.side] : -1;
    r.emptyColumn = position[otak::kasColumn + r.side];
    r.otherColumn = position[otak::kasColumn + 1 - r.side];
    r.openingRule = position.rules.openingRule;
    r.kasJump = position.rules.kasJump;
    return r;
}

Refusal turnRefusal(const otak::BoardState& position, bool demo, bool thinking, int cell) {
    // The demo is tested first, so it is the reason given even while a search is running.
    const Refused kind = demo ? Refused::DemoPlays : thinking ? Refused::ComputerThinking : Refused::ComputerMoving;
    return refusalAt(kind, position, cell);
}

Refusal pressRefusal(const otak::BoardState& position, int cell) {
    const std::int32_t stage = position[otak::stage];
    if (!isKasDrag(stage)) return Refusal{};
    if (cell == -1) return refusalAt(Refused::NoPoint, position, cell);
    if (isKasSelection(stage)) {
        return hasKey(otak::movesOf(position), cell) ? Refusal{} : kasSelectionPress(position, cell);
    }
    const int side = position[otak::sideToMove];
    if (cell == position[otak::kasCell + side]) return Refusal{};
    return refusalAt(isKas(codeAt(position, cell)) ? Refused::TheirKas : Refused::NotYourKas, position, cell);
}

Refusal dropRefusal(const otak::BoardState& position, int from, int to) {
    const std::int32_t stage = position[otak::stage];
    // Putting the piece back down where it was taken is a change of mind, not a refusal.
    if (!isKasDrag(stage) || to == from) return Refusal{};
    if (stage == otak::KasMove) return kasDrop(position, from, to);
    const int side = position[otak::sideToMove];
    // The same condition under which DragPiece accepts a drop; the two must agree, or a good drop
    // would be explained as a bad one.
    if (to != -1 && otak::rowOf(to) == otak::rowOf(from) && otak::columnOf(to) == position[otak::kasColumn + side]) {
        return Refusal{};
    }
    // Let go off the points, the piece goes back to where it was taken: the cue is there.
    return refusalAt(Refused::NotIntoColumn, position, to == -1 ? from : to);
}

Refusal clickRefusal(const otak::BoardState& position, int cell) {
    const std::int32_t stage = position[otak::stage];
    if (!isOpening(stage) && !isChoice(stage)) return Refusal{};
    if (cell == -1) return refusalAt(Refused::NoPoint, position, cell);
    if (captures(otak::movesOf(position), cell)) return Refusal{};
    if (isChoice(stage)) return refusalAt(Refused::NotACapture, position, cell);
    // Every column of the mover's half is full at the opening: one it may not take is one the
    // rule forbids.
    const int side = position[otak::sideToMove];
    return refusalAt(inHalf(cell, side) ? Refused::ColumnNotAllowed : Refused::OutsideYourHalf, position, cell);
}

void RefusalNote::refuse(const Refusal& reason) {
    reason_ = reason;
    // A reason without a cell is still kept, but has no place on the board for a cue.
    cueShown_ = reason.refused() && reason.cell != -1;
    // No clock is at hand here, so the next step stamps the start; a new refusal thus restarts the
    // timing.
    cueTimed_ = false;
}

void RefusalNote::clear() {
    reason_ = Refusal{};
    cueShown_ = false;
    cueTimed_ = false;
}

// Returns true just once, on the step that ends the cue. Game::step calls itself again on true,
// and that ends because the cue is already off by then. The reason itself stays until it is
// cleared or replaced.
bool RefusalNote::step(std::int32_t now) {
    if (!cueShown_) return false;
    if (!cueTimed_) {
        cueTimed_ = true;
        cueStart_ = now;
        return false;
    }
    if (now - cueStart_ < kRefusalCueMs) return false;
    cueShown_ = false;
    return true;
}

}  // namespace session
