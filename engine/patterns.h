// Starting patterns and the loader of a new game.
#pragma once

#include "engine/position.h"

namespace otak {

struct Pattern {
    const char* name;    // Malay name, shown in the pattern list and the window caption
    const char* layout;  // 121 characters, rows 1..11, columns 1..11
};

constexpr int kPatternCount = 40;
constexpr int kLayoutLength = 121;

// The catalogue in its fixed order, followed by an end entry whose name is null.
extern const Pattern patternTable[kPatternCount + 1];

// Fills `position` from the pattern (side 1 to move, stage OpeningFirst) to be played under
// `rules`, lists the opening moves and returns the position.
BoardState& loadPattern(BoardState& position, const Pattern& pattern, const Rules& rules = {});

}  // namespace otak
