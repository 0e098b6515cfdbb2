// The game's changes (a new game, an opponent, an option, a pattern, undo, the demo), each
// settling first what is in flight, and the computer's turn: the hand-off that starts its
// choice and the choice taken when it comes.
#include "session/game.h"

#include "engine/clock.h"
#include "engine/movegen.h"
#include "engine/patterns.h"
#include "engine/record.h"
#include "opponent/choice.h"
#include "session/demo.h"
#include "session/gesture.h"
#include "session/handoff.h"
#include "session/stages.h"

namespace session {

namespace {

constexpr const char* kPersonas[] = {"Cakoi", "Ambuyat", "Belacan", "Cincaluk"};

}  // namespace

const char* personaName(int level) { return kPersonas[level < 0 || level > 3 ? 1 : level]; }

Game::Game(Thinker::Listener* news, const otak::SearchOptions& search) : thinker_(news, search) {}

// The worker stops with the thinker, before anything it reads goes.
Game::~Game() = default;

int Game::level() const { return demoRunning_ ? kDemoLevel : opponentLevel_; }

bool Game::playerOverLanding() const {
    if (!playerHolds()) return false;
    return isKasSelection(stage()) ? dropCell_ != -1 : stage() == otak::KasMove && selectedMove_ != -1;
}

// ---- Games and options --------------------------------------------------------------------

bool Game::settle() {
    const bool computersTurn = this->computersTurn();
    thinker_.stop();
    hintJob_ = 0;
    hint_ = ShownMove{};
    lastMove_ = ShownMove{};
    keysHold_ = false;
    refusal_.clear();
    clickEndsDrag_ = false;
    if (started()) {
        // A piece in the hand, the computer's or the player's, goes back where it was taken.
        if (dragged_.heldCell != -1 && isKasSelection(stage())) {
            position_[otak::cells + dragged_.heldCell] = liftedCode_;
        }
        UnmarkAll();
    }
    dragged_.heldCell = -1;
    dropCell_ = -1;
    selectedMove_ = -1;
    animPhase_ = NoAnimation;
    return computersTurn;
}

Changes Game::startGame(bool resetScores) {
    // Any choice in progress, gesture or piece in the hand is dropped.
    settle();
    scoreboard_.beginGame(resetScores);
    otak::beginRecord(record_, position_, record_.patternIndex, position_.rules);
    started_ = true;
    hintsUsed_ = 0;
    // The cursor starts at the centre of the player's back row.
    cursorCell_ = otak::cellAt(11, 6);
    return GameStarted | BoardChanged | ThinkingChanged;
}

Changes Game::chooseOpponent(int level) {
    settle();
    opponentLevel_ = level;
    EndDemo();
    twoPlayers_ = false;
    return startGame(true);
}

Changes Game::startTwoPlayers() {
    settle();
    EndDemo();
    twoPlayers_ = true;
    return startGame(true);
}

Changes Game::computerFirst() {
    if (!started()) return NothingChanged;
    settle();  // unmarks every cell, too
    // The columns on offer become the top side's: with the computer's replies switched off
    // the player opens for it, from this list. Once a move is made the first side stands.
    otak::handFirstMove(record_, position_, 0);
    return handOff() | BoardChanged;
}

Changes Game::setOpeningRule(int rule) {
    settle();
    position_.rules.openingRule = rule;
    return startGame(false);
}

Changes Game::setKasJump(int kasJump) {
    if (kasJump == position_.rules.kasJump) return NothingChanged;
    if (!started()) {
        position_.rules.kasJump = kasJump;
        return NothingChanged;
    }
    // The computer's opening, chosen or being chosen for the other mode, is chosen again; a
    // player's kas selection is offered the candidates of the new mode.
    const bool computersTurn = settle();
    otak::switchKasJump(record_, position_, kasJump);
    return (computersTurn ? handOff() : NothingChanged) | BoardChanged;
}

Changes Game::choosePattern(int index) {
    // During the demo a pattern chosen from the list starts the demo's game again.
    if (!demoRunning_) record_.patternIndex = index >= 0 && index < otak::kPatternCount ? index : 0;
    return startGame(false);
}

Changes Game::undo() {
    if (!started()) return NothingChanged;
    // The computer's turn and any piece in the hand end first: nothing may go on playing
    // against the position the undo rebuilds.
    settle();
    // Two players take back one move at a time, whoever made it.
    if (twoPlayers_) {
        otak::undoLastMove(record_, position_);
    } else {
        otak::undoTurn(record_, position_);
    }
    scoreboard_.undo();
    Changes changes = BoardChanged | Undone | ThinkingChanged | refreshScore();
    if (stage() == otak::OpeningFirst) changes |= startGame(false);
    return changes;
}

Changes Game::startDemo() {
    settle();
    if (!demoRunning_) {
        playerPattern_ = record_.patternIndex;
        playerKasJump_ = position_.rules.kasJump;
    }
    random_.seed(static_cast<std::uint32_t>(otak::calendarSeconds()));
    demoRunning_ = true;
    demoPaused_ = false;
    twoPlayers_ = false;
    highlightStep_ = 0;
    return startGame(true);
}

void Game::EndDemo() {
    if (!demoRunning_) return;
    demoRunning_ = false;
    record_.patternIndex = playerPattern_;
    position_.rules.kasJump = playerKasJump_;
}

// ---- The computer's turn --------------------------------------------------------------------

Changes Game::refreshScore() {
    // A settled game is never settled again, and its labels stand as they are.
    if (!started() || stage() == otak::Scored) return NothingChanged;
    // Settling turns the stage to Scored.
    return scoreboard_.settle(position_) ? ScoreChanged | GameSettled : ScoreChanged;
}

Changes Game::handOff() {
    // A hint asked for between the press and the release of the move just made was for a
    // position that is gone.
    StopHint();
    hint_ = ShownMove{};
    Changes changes = TurnHandedOn | refreshScore();
    if (!computerChoosesNow(position_, demoRunning_, computerReplies())) return changes;
    // With one legal move there is nothing to think about: its gesture begins at once.
    if (PlayOnlyMove()) return changes | TraceChanged | BoardChanged;
    // The board shows the move just made while the computer thinks; nothing changes it
    // until the choice arrives.
    thinker_.start(position_, otak::ChoiceRequest{level(), budgetScale_});
    return changes | ThinkingChanged | BoardChanged;
}

Changes Game::takeChoice(unsigned job) {
    if (!thinker_.thinking() || thinker_.job() != job) return NothingChanged;  // stopped, or taken
    const std::optional<Choice> choice = thinker_.take();
    if (!choice) return NothingChanged;
    if (job == hintJob_) {
        hintJob_ = 0;
        if (choice->index >= 0) hint_ = Shown(choice->entry);
        hintDepth_ = choice->depth;
        return BoardChanged | ThinkingChanged;
    }
    applyChoice(position_, *choice);
    Changes changes = ThinkingChanged;
    if (choice->traced) {
        trace_ = choice->trace;
        changes |= TraceChanged;
    }
    // An empty list: nothing to play, and nothing is animated.
    if (choice->index >= 0) AnimateComputerMove();
    return changes;
}

Changes Game::awaitChoice() {
    if (!thinker_.thinking()) return NothingChanged;
    const unsigned job = thinker_.job();
    thinker_.wait();
    return takeChoice(job);
}

void Game::AnimateComputerMove() {
    computerMove_ = Shown(otak::movesOf(position_).entries[0]);
    const MovePath path = movePath(position_, otak::movesOf(position_).entries[0]);
    animFrom_ = CellToPixel(path.start);
    animTo_ = CellToPixel(path.target);
    animPhase_ = PressDue;  // the next heartbeat presses
}

// ---- Hints and the last move --------------------------------------------------------------

ShownMove Game::Shown(const otak::MoveEntry& entry) const { return shownMove(position_, entry); }

bool Game::hintAvailable() const {
    if (!started() || demoRunning_ || computersTurn() || hintPending() || isOver(stage())) return false;
    // Against the computer the player is the bottom side; two people, or the author playing
    // both sides, are helped whichever side is to move.
    return position_[otak::sideToMove] == 1 || !computerReplies();
}

Changes Game::askHint() {
    if (!hintAvailable()) return NothingChanged;
    Changes changes = dragged_.heldCell != -1 ? PutHandBack() : NothingChanged;
    hint_ = ShownMove{};
    ++hintsUsed_;
    const int budget = otak::scaledBudget(kHintBudgetMs, budgetScale_);
    hintJob_ = thinker_.startHint(position_, budget);
    return changes | BoardChanged | ThinkingChanged;
}

void Game::StopHint() {
    if (hintJob_ != 0 && thinker_.job() == hintJob_) thinker_.stop();
    hintJob_ = 0;
}

void Game::PlayerActs() {
    StopHint();
    hint_ = ShownMove{};
    lastMove_ = ShownMove{};
}

}  // namespace session
