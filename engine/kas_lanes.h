// The kas's moves from the row and column masks, every landing of a ray at once (see
// lanes.h): generateMovesFromMasks and bestCaptureFromMasks answer the kas-moving stage
// with these.
#pragma once

#include <cstdint>

#include "engine/line_masks.h"
#include "engine/position.h"

namespace otak {

// Appends to `list` the moves of the kas on cell `kas` (which must hold it), in
// generateMoves's order, and writes into gains[i] the points entry i captures.
void listKasMoves(const LineMasks& masks, int kas, MoveList& list, std::int32_t* gains);

// The most points one move of the kas on `kas` captures, -1 when it has no move. Once a
// move of one direction captures `enough` points or more the other direction is not looked
// at: the answer is then at least `enough` but may fall short of the most.
int bestKasCapture(const LineMasks& masks, int kas, int enough);
constexpr int kEveryMove = 1 << 30;  // an `enough` that no capture reaches: the most, always

// True where the processor has AVX2: callers that compile lane code twice run the wide copy.
bool wideLanes();

}  // namespace otak
