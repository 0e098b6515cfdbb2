/*
 * Turns successive numbers from the caller's generator into game settings.
 */
#include "session/demo.h"

namespace session {

DemoGame drawDemoGame(int patternCount, otak::RandomGenerator& random) {
    DemoGame game{};
    game.kasJump = random.next() % 2;
    // Zero patterns would divide by zero; no number is drawn then.
    game.patternIndex = patternCount > 0 ? random.next() % patternCount : 0;
    game.firstSide = random.next() % 2;
    return game;
}

}  // namespace session
