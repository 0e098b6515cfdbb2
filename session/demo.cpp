/*
 * Reduces successive random numbers to settings by remainder.
 */
#include "session/demo.h"

#include "engine/random.h"

namespace session {

DemoGame drawDemoGame(int patternCount) {
    DemoGame game{};
    game.kasJump = otak::nextRandom() % 2;
    // Without patterns no number is drawn here, so firstSide takes the second.
    game.patternIndex = patternCount > 0 ? otak::nextRandom() % patternCount : 0;
    game.firstSide = otak::nextRandom() % 2;
    return game;
}

}  // namespace session
