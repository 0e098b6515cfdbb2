// The game as a file keeps it, and a kept game opened in place of the one in progress.
#include <span>

#include "engine/clock.h"
#include "engine/patterns.h"
#include "engine/record.h"
#include "session/game.h"

namespace session {

namespace {

// A switch of the kas-selection mode that waits for the end of the next move (made while it
// was in hand, or at a kas selection that the new mode would have left without a candidate)
// holds for what that move lists: the mode is the new one, and the list the old mode's, as in
// the game that made it. The rebuilt position stops before that move, so the mode is set here.
void awaitSwitches(const otak::GameRecord& record, otak::BoardState& position) {
    for (int k = 0; k < record.switchCount; ++k) {
        const otak::RuleSwitch& s = record.switches[k];
        if (s.inHand && s.atMove == record.moveCount + 1) position.rules.kasJump = s.kasJump;
    }
}

// Fields a record read from anywhere must hold before anything replays it: the replay indexes
// the pattern table, the ordinals and the switches by them.
bool replayable(const otak::GameRecord& record) {
    constexpr int kSwitchRoom = int(sizeof record.switches / sizeof record.switches[0]);
    return record.patternIndex >= 0 && record.patternIndex < otak::kPatternCount &&
           (record.firstSide == 0 || record.firstSide == 1) && record.moveCount >= 0 &&
           record.moveCount <= otak::kMoveLogRoom && record.switchCount >= 0 && record.switchCount <= kSwitchRoom &&
           (record.rules.openingRule == 0 || record.rules.openingRule == 1);
}

bool playable(const otak::Players& players) {
    switch (players.kind) {
    case otak::Players::Computer:
        return players.level >= 0 && players.level <= 3;
    case otak::Players::Two:
    case otak::Players::Demo:
        return true;
    }
    return false;
}

}  // namespace

otak::GameFile Game::keptGame() const {
    otak::GameFile file;
    file.record = record_;
    if (demoRunning_) {
        file.players.kind = otak::Players::Demo;
    } else if (twoPlayers_) {
        file.players.kind = otak::Players::Two;
    } else {
        file.players.kind = otak::Players::Computer;
        file.players.level = opponentLevel_;
    }
    const std::span<const otak::MoveReview> reviewed = review();
    file.review.assign(reviewed.begin(), reviewed.end());
    return file;
}

Changes Game::openGame(const otak::GameFile& file) {
    // Everything is checked on the side first: a file that cannot be played leaves the game
    // in progress as it was, the computer's turn included.
    if (!replayable(file.record) || !playable(file.players)) return NothingChanged;
    const otak::GameRecord& record = file.record;
    otak::BoardState position{};
    if (!otak::rebuildPosition(record, record.moveCount, position)) return NothingChanged;
    awaitSwitches(record, position);

    settle();
    // A demo opened in place of the player's game keeps the player's pattern and mode for
    // its end, as the demo started from the menu does.
    if (file.players.kind == otak::Players::Demo && !demoRunning_) {
        playerPattern_ = record_.patternIndex;
        playerKasJump_ = position_.rules.kasJump;
    }
    record_ = record;
    position_ = position;
    demoRunning_ = file.players.kind == otak::Players::Demo;
    twoPlayers_ = file.players.kind == otak::Players::Two;
    if (file.players.kind == otak::Players::Computer) opponentLevel_ = file.players.level;
    if (demoRunning_) {
        // The demo goes on from the game kept, and its next games are drawn as ever.
        random_.seed(static_cast<std::uint32_t>(otak::calendarSeconds()));
        highlightStep_ = 0;
    }
    setReview(record_, file.review);
    scoreboard_.beginGame(true);
    started_ = true;
    hintsUsed_ = 0;
    cursorCell_ = otak::cellAt(11, 6);

    Changes changes = GameStarted | BoardChanged | ThinkingChanged;
    // Past its first capture a game shows its score, not the options that shape a new one.
    if (record_.moveCount > 0) changes |= FirstCapture;
    // The scoreboard settles a finished game here; otherwise the side to move is handed the
    // turn as after any move.
    return changes | handOff();
}

}  // namespace session
