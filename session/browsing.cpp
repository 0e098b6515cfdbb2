// The game's past for the record window: positions rebuilt from the record on positions of
// the caller's own, the moves as the board shows them, "Play from here", and the review kept
// with the game. Rebuilding touches nothing of the game: its position, its record and the
// computer's search on its own copy go on as they were.
#include <algorithm>
#include <utility>

#include "engine/gamefile.h"
#include "engine/movegen.h"
#include "engine/record.h"
#include "session/game.h"
#include "session/handoff.h"
#include "session/stages.h"

namespace session {

bool Game::positionAfter(int moves, otak::BoardState& position) const {
    return otak::rebuildPosition(record_, moves, position);
}

ShownMove Game::recordedMove(int move, int ordinal) const {
    if (move < 0 || move >= record_.moveCount) return {};
    otak::BoardState before;
    if (!otak::rebuildPosition(record_, move, before)) return {};
    if (ordinal < 0) ordinal = record_.ordinals[move];
    // A replayed position's list is as it was listed: each entry stands at its ordinal.
    const otak::MoveList& list = otak::movesOf(before);
    if (ordinal >= list.entryCount || !startsAMove(before[otak::stage])) return {};
    return shownMove(before, list.entries[ordinal]);
}

Changes Game::takeBackTo(int moves) {
    if (!started() || demoRunning_) return NothingChanged;
    moves = std::clamp(moves, 0, int(record_.moveCount));
    // At the last move of the record only a move half made would be taken back.
    if (moves == record_.moveCount && !isChoice(stage())) return NothingChanged;
    // As an undo: nothing may go on playing against the position rebuilt.
    settle();
    otak::takeBackTo(record_, position_, moves);
    scoreboard_.undo();
    Changes changes = BoardChanged | Undone | ThinkingChanged | refreshScore();
    if (stage() == otak::OpeningFirst) return changes | startGame(false);
    // Taken back to a move of the computer's, the game waits for its choice as after any move.
    if (computerChoosesNow(position_, demoRunning_, computerReplies())) changes |= handOff();
    return changes;
}

void Game::setReview(const otak::GameRecord& reviewed, std::vector<otak::MoveReview> review) {
    if (int(review.size()) != reviewed.moveCount) review.clear();
    reviewedRecord_ = reviewed;
    review_ = std::move(review);
}

std::span<const otak::MoveReview> Game::review() const {
    if (review_.empty() || !otak::sameGame(reviewedRecord_, record_)) return {};
    return review_;
}

}  // namespace session
