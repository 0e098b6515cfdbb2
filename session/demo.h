// The demo, in which the computer plays both sides: its pace and its level, and the random
// settings of the game that follows a finished one.
#pragma once

#include "engine/random.h"

namespace session {

constexpr int kDemoPauseMs = 4000;  // between the demo's moves
constexpr int kDemoLevel = 2;       // both sides play as "Belacan"

// What the demo's next game is played with.
struct DemoGame {
    int kasJump;       // 0 sliding, 1 jumping
    int patternIndex;  // from 0; 0 when there are no patterns to choose from
    int firstSide;     // the side that makes the first opening capture
};

// Draws the next demo game from `random`, in this order: the kas-selection mode, the
// pattern among `patternCount`, the first side.
DemoGame drawDemoGame(int patternCount, otak::RandomGenerator& random);

}  // namespace session
