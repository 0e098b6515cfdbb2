// Listing the legal moves of a position, in the fixed order that the window's highlight
// cycling, the computer's weighted draw and the game record's replay all depend on.
#pragma once

#include "engine/position.h"

namespace otak {

// Empties the position's list and fills it for the position's stage: opening captures
// at stages 0 and 1, kas selections at stages 2 and 4, kas moves at every other stage.
void generateMoves(BoardState& position);

// Opening captures: one whole column of five pieces in the mover's half.
void generateOpening(BoardState& position);

// Kas selections: a piece beside the emptied column moves into it and captures.
void generateKasSelection(BoardState& position);

// The odd runs on both sides of the empty cell `landing` along one line (step 1: the
// row, 16: the column); adds 0, 1 or 2 entries with the given key.
void addRunCaptures(BoardState& position, int key, int landing, int step);

// Appends one entry that collects `cellCount` non-empty cells from `start` on.
void addEntry(BoardState& position, int key, int cellCount, int start, int step);

// Whether opening rule `openingRule` lets the mover capture `column` when the other side
// captured `otherColumn` (-1 while the other side has made no opening capture).
bool openingColumnAllowed(int openingRule, int column, int otherColumn);

}  // namespace otak
