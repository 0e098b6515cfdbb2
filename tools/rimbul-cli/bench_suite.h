// The positions that rimbul-cli bench measures the search on: openings, kas selections,
// and early, middle and late kas moves from several patterns and settings, each reached
// by a fixed move sequence. The tests check the search's exactness on the same positions.
#pragma once

#include <span>

#include "otak.h"

namespace cli {

struct SuitePosition {
    const char* name;
    int pattern;
    int rule;
    int jump;
    int first;
    const char* moves;  // ordinals replayed from the start, as a game record replays them
    // rimbul-cli scaling's depth: one thread's pruned deepening to it from a cold start takes
    // about a second here, so that the threads' start and end weigh little beside the search.
    int scalingDepth;
};

std::span<const SuitePosition> benchSuite();

// The position `p`, under its rules, as replaying its moves leaves it.
otak::BoardState setUpSuitePosition(const SuitePosition& p);

}  // namespace cli
