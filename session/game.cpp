#include "session/game.h"

#include <string>

#include "engine/clock.h"
#include "engine/execute.h"
#include "engine/movelog.h"
#include "engine/patterns.h"
#include "session/demo.h"
#include "session/gesture.h"
#include "session/handoff.h"
#include "session/stages.h"

namespace session {

namespace {

constexpr const char* kPersonas[] = {"Cakoi", "Ambuyat", "Belacan", "Cincaluk"};

constexpr int kHighlightMs = 300;  // each legal move stays highlighted this long

// Stages played by clicking: the opening columns and the choices among alternatives.
bool pointingStage(std::int32_t stage) { return isOpening(stage) || isChoice(stage); }

}  // namespace

const char* personaName(int level) { return kPersonas[level < 0 || level > 3 ? 1 : level]; }

Game::Game(Thinker::Listener* news) : thinker_(news) {}

// The worker stops with the thinker, before anything it reads goes.
Game::~Game() = default;

bool Game::playerOverLanding() const {
    if (!playerHolds()) return false;
    return isKasSelection(stage()) ? dropCell_ != -1 : stage() == otak::KasMove && selectedMove_ != -1;
}

bool Game::undoAvailable() const { return started() && stage() != otak::OpeningFirst && !demoRunning_; }

// ---- Geometry and highlighting ------------------------------------------------------------

void Game::PixelToCell(int x, int y, DragState& d) const {
    const int cell = pixelToCell(x, y, cellSize_);
    d.heldCell = cell;
    if (cell == -1) return;
    const Point point = CellToPixel(cell);
    d.heldCode = (*position_)[otak::cells + cell];
    d.centreX = point.x;
    d.centreY = point.y;
    d.offsetX = point.x - x;
    d.offsetY = point.y - y;
}

void Game::MarkCell(int cell) {
    std::int32_t& code = (*position_)[otak::cells + cell];
    code = otak::markedCode(code);
}

void Game::UnmarkCell(int cell) {
    std::int32_t& code = (*position_)[otak::cells + cell];
    code = otak::unmarkedCode(code);
}

void Game::MarkMove(int entry) {
    const otak::MoveEntry& move = otak::movesOf(*position_).entries[entry];
    for (int k = 0; k < move.cellCount; ++k) MarkCell(move.cells[k]);
}

void Game::UnmarkAll() {
    for (int cell = 0; cell < otak::kCellCount; ++cell) UnmarkCell(cell);
}

// ---- Gestures -----------------------------------------------------------------------------

Changes Game::press(Point p) {
    if (!started() || ignoresPlayer()) return NothingChanged;
    return Press(p);
}

Changes Game::moveTo(Point p) {
    if (!started() || ignoresPlayer()) return NothingChanged;
    return Move(p);
}

Changes Game::release() {
    if (!started() || ignoresPlayer()) return NothingChanged;
    return Release();
}

Changes Game::click() {
    if (!started() || ignoresPlayer()) return NothingChanged;
    return Click();
}

Changes Game::settleHand() {
    if (!started() || animPhase_ != 0) return NothingChanged;
    return PutHandBack();
}

Changes Game::PutHandBack() {
    const bool held = dragged_.heldCell != -1;
    if (held && isKasSelection(stage())) (*position_)[otak::cells + dragged_.heldCell] = liftedCode_;
    dragged_.heldCell = -1;
    dropCell_ = -1;
    if (!held) return NothingChanged;
    selectedMove_ = -1;
    UnmarkAll();
    return BoardChanged;
}

Changes Game::Press(Point p) {
    const std::int32_t stage = this->stage();
    // A press while something is still in the hand: its release never came (it went to a
    // box or a menu). The piece goes back before anything else is picked up.
    Changes changes = dragged_.heldCell != -1 ? PutHandBack() : NothingChanged;
    if (isKasSelection(stage)) {
        GrabPiece(p.x, p.y);
    } else if (stage == otak::KasMove) {
        GrabKas(p.x, p.y);
    } else if (!pointingStage(stage) && !isOver(stage)) {
        otak::FatalError(("No such stage:" + std::to_string(stage)).c_str());
    }
    return changes | BoardChanged;
}

Changes Game::Move(Point p) {
    const std::int32_t stage = this->stage();
    if (pointingStage(stage)) {
        PointAtMove(p.x, p.y);
    } else if (isKasSelection(stage)) {
        DragPiece(p.x, p.y);
    } else if (stage == otak::KasMove) {
        DragKas(p.x, p.y);
    } else {
        return NothingChanged;
    }
    return BoardChanged;
}

Changes Game::Release() {
    const std::int32_t stage = this->stage();
    if (isKasSelection(stage)) return DropPiece() | BoardChanged;
    if (stage == otak::KasMove) return DropKas() | BoardChanged;
    return NothingChanged;
}

Changes Game::Click() {
    if (!pointingStage(stage())) return NothingChanged;
    return ChoosePointedMove() | BoardChanged;
}

Changes Game::Execute(int entry) {
    UnmarkAll();
    otak::applyMove(*position_, entry);
    // The game's first capture: the score takes the options' place.
    return stage() == otak::OpeningSecond ? FirstCapture : NothingChanged;
}

// ---- Stages played by clicking ------------------------------------------------------------

void Game::PointAtMove(int x, int y) {
    DragState pointed;
    PixelToCell(x, y, pointed);
    selectedMove_ = -1;
    if (pointed.heldCell == -1) return;
    // When several entries hold the cell, the last one in list order wins.
    const otak::MoveList& list = otak::movesOf(*position_);
    for (int i = 0; i < list.entryCount; ++i) {
        const otak::MoveEntry& entry = list.entries[i];
        for (int k = 0; k < entry.cellCount; ++k) {
            if (entry.cells[k] == pointed.heldCell) selectedMove_ = i;
        }
    }
}

Changes Game::ChoosePointedMove() {
    if (selectedMove_ == -1) return NothingChanged;
    // An entry pointed at before the list changed under it (an undo, say) is no move.
    if (selectedMove_ < 0 || selectedMove_ >= otak::movesOf(*position_).entryCount) {
        selectedMove_ = -1;
        return NothingChanged;
    }
    Changes changes = Execute(selectedMove_);
    if (!demoRunning_) changes |= handOff();
    selectedMove_ = -1;
    return changes;
}

// ---- Kas selection ------------------------------------------------------------------------

void Game::GrabPiece(int x, int y) {
    PixelToCell(x, y, dragged_);
    const otak::MoveList& list = otak::movesOf(*position_);
    int first = -1;
    for (int i = 0; i < list.entryCount && dragged_.heldCell != -1; ++i) {
        if (list.entries[i].key == dragged_.heldCell) {
            first = i;
            break;
        }
    }
    if (first == -1) {
        dragged_.heldCell = -1;  // a miss, or a piece that is no candidate
        return;
    }
    selectedMove_ = first;
    dragged_.heldCode = otak::DraggedKasSide0 + (*position_)[otak::sideToMove];
    dropCell_ = -1;
    // The piece is in the hand now; its cell shows empty until it is put down.
    std::int32_t& code = (*position_)[otak::cells + dragged_.heldCell];
    liftedCode_ = code;
    code = otak::Empty;
}

void Game::DragPiece(int x, int y) {
    if (dragged_.heldCell == -1) return;
    dragged_.centreX = x + dragged_.offsetX;
    dragged_.centreY = y + dragged_.offsetY;
    DragState under;
    PixelToCell(dragged_.centreX, dragged_.centreY, under);
    dropCell_ = -1;
    UnmarkAll();
    const otak::BoardState& position = *position_;
    const int side = position[otak::sideToMove];
    if (under.heldCell == -1 || otak::columnOf(under.heldCell) != position[otak::kasColumn + side] ||
        otak::rowOf(under.heldCell) != otak::rowOf(dragged_.heldCell)) {
        return;
    }
    // Over its own row of the kas column: show what the selection would capture, every
    // alternative together.
    dropCell_ = under.heldCell;
    const int n = otak::countAlternatives(position, selectedMove_);
    for (int k = selectedMove_; k < selectedMove_ + n; ++k) MarkMove(k);
}

Changes Game::DropPiece() {
    if (dragged_.heldCell == -1) return NothingChanged;
    (*position_)[otak::cells + dragged_.heldCell] = liftedCode_;
    Changes changes = NothingChanged;
    if (dropCell_ != -1) changes |= Execute(selectedMove_);
    dragged_.heldCell = -1;
    dropCell_ = -1;
    // Also after a release off target: the player is still to move, and the hand-off only
    // refreshes the scoreboard.
    if (!demoRunning_ && selectedMove_ != -1) changes |= handOff();
    selectedMove_ = -1;
    return changes;
}

// ---- Kas move -----------------------------------------------------------------------------

void Game::GrabKas(int x, int y) {
    PixelToCell(x, y, dragged_);
    const otak::BoardState& position = *position_;
    const int side = position[otak::sideToMove];
    dragged_.heldCode = otak::DraggedKasSide0 + side;
    selectedMove_ = -1;
    if (dragged_.heldCell != -1 && dragged_.heldCell == position[otak::kasCell + side]) {
        MarkCell(dragged_.heldCell);  // the kas's own cell shows highlighted while it is carried
    } else {
        dragged_.heldCell = -1;
    }
}

void Game::DragKas(int x, int y) {
    if (dragged_.heldCell == -1) return;
    dragged_.centreX = x + dragged_.offsetX;
    dragged_.centreY = y + dragged_.offsetY;
    DragState under;
    PixelToCell(dragged_.centreX, dragged_.centreY, under);
    const otak::MoveList& list = otak::movesOf(*position_);
    selectedMove_ = -1;
    for (int i = 0; i < list.entryCount && under.heldCell != -1; ++i) {
        if (list.entries[i].key == under.heldCell) {
            selectedMove_ = i;
            break;
        }
    }
    UnmarkAll();
    MarkCell(dragged_.heldCell);
    if (selectedMove_ == -1) return;
    const int n = otak::countAlternatives(*position_, selectedMove_);
    for (int k = selectedMove_; k < selectedMove_ + n; ++k) MarkMove(k);
}

Changes Game::DropKas() {
    if (dragged_.heldCell == -1) return NothingChanged;
    UnmarkAll();
    Changes changes = NothingChanged;
    if (selectedMove_ != -1) changes |= Execute(selectedMove_);
    dragged_.heldCell = -1;
    if (!demoRunning_ && selectedMove_ != -1) changes |= handOff();
    selectedMove_ = -1;
    return changes;
}

// ---- Games and options --------------------------------------------------------------------

bool Game::settle() {
    const bool computersTurn = this->computersTurn();
    thinker_.stop();
    if (started()) {
        // A piece in the hand, the computer's or the player's, goes back where it was taken.
        if (dragged_.heldCell != -1 && isKasSelection(stage())) {
            (*position_)[otak::cells + dragged_.heldCell] = liftedCode_;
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
    position_ = &otak::loadPattern(otak::patternTable[corakIndex_]);
    return GameStarted | BoardChanged | ThinkingChanged;
}

Changes Game::chooseOpponent(int level) {
    settle();
    otak::gameSettings.level = level;
    opponentLevel_ = level;
    demoRunning_ = false;
    return startGame(true);
}

Changes Game::computerFirst() {
    if (!started()) return NothingChanged;
    settle();  // unmarks every cell, too
    (*position_)[otak::sideToMove] = 0;
    return handOff() | BoardChanged;
}

Changes Game::setOpeningRule(int rule) {
    settle();
    otak::gameSettings.openingRule = rule;
    return startGame(false);
}

Changes Game::setKasJump(int kasJump) {
    if (kasJump == otak::gameSettings.kasJump) return NothingChanged;
    // The computer's opening, chosen or being chosen for the other mode, is chosen again.
    const bool computersTurn = settle();
    otak::gameSettings.kasJump = kasJump;
    return computersTurn ? handOff() | BoardChanged : NothingChanged;
}

Changes Game::choosePattern(int index) {
    // During the demo a pattern chosen from the list starts the demo's game again.
    if (!demoRunning_) corakIndex_ = index >= 0 && index < otak::kPatternCount ? index : 0;
    return startGame(false);
}

Changes Game::undo() {
    if (!started()) return NothingChanged;
    // The computer's turn and any piece in the hand end first: nothing may go on playing
    // against the position the undo rebuilds.
    settle();
    otak::undoTurn(*position_);
    scoreboard_.undo();
    Changes changes = BoardChanged | Undone | ThinkingChanged | refreshScore();
    if (stage() == otak::OpeningFirst) changes |= startGame(false);
    return changes;
}

Changes Game::startDemo() {
    settle();
    otak::gameSettings.level = kDemoLevel;
    demoRunning_ = true;
    highlightStep_ = 0;
    return startGame(true);
}

// ---- The computer's turn --------------------------------------------------------------------

Changes Game::refreshScore() {
    // A settled game is never settled again, and its labels stand as they are.
    if (!started() || stage() == otak::Scored) return NothingChanged;
    // Settling turns the stage to Scored.
    return scoreboard_.settle(*position_) ? ScoreChanged | GameSettled : ScoreChanged;
}

Changes Game::handOff() {
    Changes changes = TurnHandedOn | refreshScore();
    if (!computerChoosesNow(*position_, demoRunning_, computerReplies_)) return changes;
    // The board shows the move just made while the computer thinks; nothing changes it
    // until the choice arrives.
    thinker_.start(*position_);
    return changes | ThinkingChanged | BoardChanged;
}

Changes Game::takeChoice(unsigned job) {
    if (!computerThinking() || thinker_.job() != job) return NothingChanged;  // stopped, or taken
    const std::optional<Choice> choice = thinker_.take();
    if (!choice) return NothingChanged;
    applyChoice(*position_, *choice);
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
    if (!computerThinking()) return NothingChanged;
    const unsigned job = thinker_.job();
    thinker_.wait();
    return takeChoice(job);
}

void Game::AnimateComputerMove() {
    const MovePath path = movePath(*position_, otak::movesOf(*position_).entries[0]);
    animFrom_ = CellToPixel(path.start);
    animTo_ = CellToPixel(path.target);
    animPhase_ = PressDue;  // the next heartbeat presses
}

// ---- The heartbeat --------------------------------------------------------------------------

Changes Game::step(std::int32_t now) {
    if (!started()) return NothingChanged;
    const std::int32_t elapsed = now - timeMark_;
    // The later parts test the stage as it was when the step began, even after the step has
    // executed a move.
    const std::int32_t stage = this->stage();

    Changes changes = NothingChanged;
    switch (animPhase_) {
    case PressDue:
        changes |= PressStep(now, stage);
        break;
    case Gliding:
        if (!GlideStep(now, elapsed, changes)) return changes;
        break;
    case Releasing:
        changes |= ReleaseStep(elapsed, stage);
        break;
    default:
        // While the computer thinks the position stands still until the choice arrives.
        if (computerThinking()) return changes;
        if (demoRunning_ && !DemoStep(now, elapsed, changes)) return changes;
        break;
    }
    return changes | HighlightStep(now, elapsed, stage);
}

Changes Game::PressStep(std::int32_t now, std::int32_t stage) {
    timeMark_ = now;
    Changes changes = Press(animFrom_);
    glideLast_ = {-1, -1};
    animPhase_ = Gliding;
    if (isOpening(stage)) {
        // The column about to be captured shows from the start.
        UnmarkAll();
        if (otak::movesOf(*position_).entryCount > 0) MarkMove(0);
        changes |= BoardChanged;
    }
    return changes;
}

bool Game::GlideStep(std::int32_t now, std::int32_t elapsed, Changes& changes) {
    const int h = glideLeft(elapsed);
    const Point p = glidePoint(animFrom_, animTo_, elapsed);
    // Nothing has moved since the last step: no repaint of the same frame.
    if (h > 0 && p == glideLast_) return false;
    glideLast_ = p;
    changes |= Move(p);
    if (h == 0) {
        // Exactly onto the target, whatever the last computed point was.
        changes |= Move(animTo_);
        animPhase_ = Releasing;
        timeMark_ = now;
    }
    changes |= BoardChanged;
    return true;
}

Changes Game::ReleaseStep(std::int32_t elapsed, std::int32_t stage) {
    Changes changes = BoardChanged;
    if (releaseDue(elapsed)) {
        // Between them the release and the click execute the move, as the player's do.
        changes |= Release();
        changes |= Click();
        changes |= refreshScore();
        animPhase_ = NoAnimation;
    } else {
        UnmarkAll();
        if (stage == otak::KasMove && dragged_.heldCell != -1) MarkCell(dragged_.heldCell);
        if (capturesShown(elapsed) && otak::movesOf(*position_).entryCount > 0) MarkMove(0);
    }
    return changes;
}

bool Game::DemoStep(std::int32_t now, std::int32_t elapsed, Changes& changes) {
    if (elapsed < kDemoPauseMs) return false;
    timeMark_ = now;
    changes |= handOff();
    if (stage() == otak::Scored) changes |= SetUpNextDemoGame();
    return true;
}

Changes Game::SetUpNextDemoGame() {
    const DemoGame next = drawDemoGame(otak::kPatternCount);
    otak::gameSettings.kasJump = next.kasJump;
    corakIndex_ = next.patternIndex;
    Changes changes = startGame(false);  // keeps the running score
    // The opening list is generated again by the computer's next choice.
    (*position_)[otak::sideToMove] = next.firstSide;
    return changes | NextTheme;
}

Changes Game::HighlightStep(std::int32_t now, std::int32_t elapsed, std::int32_t stage) {
    if (demoRunning_ || animPhase_ != NoAnimation || computerThinking()) return NothingChanged;
    const otak::MoveList& list = otak::movesOf(*position_);
    const int count = list.entryCount;
    if (count > 0) {
        int sel = highlightStep_ % count;
        if (sel < 0) sel += count;
        if (selectedMove_ != -1 && !isKasDrag(stage)) {
            // The pointer rests on a move: that one stays highlighted.
            timeMark_ = now;
            sel = selectedMove_;
            highlightStep_ = selectedMove_;
        } else if (elapsed >= kHighlightMs) {
            timeMark_ = now;
            ++highlightStep_;
        } else if (dragged_.heldCell == -1) {
            return NothingChanged;  // nothing changes before the next highlight step
        }
        if (!isKasDrag(stage)) {
            UnmarkAll();
            // At the opening only the column under the pointer is highlighted.
            if (!isOpening(stage) || selectedMove_ != -1) MarkMove(sel);
        }
    }
    return HighlightStepped | BoardChanged;
}

}  // namespace session
