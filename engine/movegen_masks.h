// Listing the legal moves from a position's row and column masks: the very list that
// generateMoves makes, entry for entry and in the same order, at a fraction of the cost.
// The search lists the moves of every position it expands this way; generateMoves stays
// the plain statement of the rules that this one is checked against.
#pragma once

#include "engine/line_masks.h"
#include "engine/position.h"

namespace otak {

// Empties `list` and fills it for the position's stage, as generateMoves would fill the
// position's own list. `masks` must be the masks of `position`; the position's `moves`
// is not looked at, and nothing in the position changes.
void generateMovesFromMasks(const BoardState& position, const LineMasks& masks, MoveList& list);

// The same, writing into gains[i] the points that entry i captures.
void generateMovesFromMasks(const BoardState& position, const LineMasks& masks, MoveList& list, std::int32_t* gains);

// The most points any one legal move captures (the pieces of its entry), or -1 when there
// is no legal move, without listing the moves: all a position one ply above the horizon
// needs to know.
int bestCaptureFromMasks(const BoardState& position, const LineMasks& masks);

// A kas move by what it changes: the kas leaves its cell for `key` and takes the cells of
// `run`, bits of the landing's row (`alongRow`, when the kas came along its column) or of
// its column, all pieces of one kind. For a search that follows moves in the masks alone.
struct KasStep {
    int key;
    unsigned run;
    bool alongRow;
    bool two;   // two-point pieces
    int gain;   // points captured
    int first;  // the lowest captured cell, the first of the list entry's cells
};

// The moves of the kas-moving stage as generateMovesFromMasks lists them, entry for entry
// and in the same order, but as KasSteps, into `moves` (room for kKasStepRoom); their
// number. The kas of the side to move must be on the board.
constexpr int kKasStepRoom = kMostMovesInAStage + 1;
int kasMovesFromMasks(const BoardState& position, const LineMasks& masks, KasStep* moves);

// The one move of the kas-moving stage that lands on `key` and captures the run whose
// lowest cell is `first`, as kasMovesFromMasks would give it, into `step`; false when the
// position has no such move (its kas cannot reach `key`, or no such run is taken there).
// A move remembered from another position is checked and scored with it before, or
// instead of, listing them all.
bool kasStepFromMasks(const BoardState& position, const LineMasks& masks, int key, int first, KasStep& step);

// Whether the copies built for AVX2 run (here and in the search's frontier): where the
// processor has it, unless turned off, as the tests do to check the plain copies as well.
// Changed only while nothing searches.
bool wideCopiesRun();
void allowWideCopies(bool allowed);

}  // namespace otak
