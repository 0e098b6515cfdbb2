// The pace of the computer's turn: the demo held and let go, and the turn with one legal
// move, which is played at once.
//
// One legal move is one entry of the list. A kas move to a landing where two runs qualify is
// two entries, one for each run: the computer chooses which run it takes, a choice that
// changes what is left on the board for both sides, so it thinks about it as about any
// other. Only a turn whose list holds a single entry leaves nothing to choose.
#include "session/game.h"

namespace session {

Changes Game::pauseDemo(std::int32_t now) {
    if (!demoRunning_ || demoPaused_) return NothingChanged;
    demoPaused_ = true;
    pausedAt_ = now;
    return ThinkingChanged;
}

Changes Game::resumeDemo(std::int32_t now) {
    if (!demoPaused()) return NothingChanged;
    demoPaused_ = false;
    // The gesture's phase or the pause between moves goes on where it stood.
    timeMark_ += now - pausedAt_;
    return ThinkingChanged;
}

bool Game::PlayOnlyMove() {
    if (otak::movesOf(position_).entryCount != 1) return false;
    trace_ = "One legal move: played without a search\n";
    AnimateComputerMove();
    return true;
}

}  // namespace session
