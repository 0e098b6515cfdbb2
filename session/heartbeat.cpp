// The heartbeat, one step at a time: the computer's gesture as a function of the time since
// each phase began (a press, a glide, the captures blinking, the release), the demo's pace and
// its next game, and the pondering highlight that cycles through the legal moves.
#include "engine/patterns.h"
#include "engine/record.h"
#include "session/demo.h"
#include "session/game.h"
#include "session/gesture.h"
#include "session/stages.h"

namespace session {

namespace {

constexpr int kHighlightMs = 300;  // each legal move stays highlighted this long

}  // namespace

Changes Game::step(std::int32_t now) {
    if (!started()) return NothingChanged;
    // The refusal's cue goes in its own time, whatever the rest of the step finds (a paused
    // demo too); the step then goes on as any other.
    if (refusal_.step(now)) return BoardChanged | step(now);
    // A paused demo stands still, whatever phase it is in.
    if (demoPaused()) return NothingChanged;
    const std::int32_t elapsed = now - timeMark_;
    // The later parts test the stage as it was when the step began, even after the step has
    // executed a move.
    const std::int32_t stage = this->stage();

    Changes changes = NothingChanged;
    switch (animPhase_) {
    case PressDue:
        changes |= PressStep(now, stage);
        // At the instant pace the glide and the blinking take no time: the same step carries
        // the piece to its target and lets go.
        if (gestureTimes(pace_).glideMs <= 0) {
            GlideStep(now, 0, changes);
            if (gestureTimes(pace_).blinkMs <= 0) changes |= ReleaseStep(1, stage);
        }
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
    lastMove_ = ShownMove{};
    Changes changes = Press(animFrom_);
    glideLast_ = {-1, -1};
    animPhase_ = Gliding;
    if (isOpening(stage)) {
        // The column about to be captured shows from the start.
        UnmarkAll();
        if (otak::movesOf(position_).entryCount > 0) MarkMove(0);
        changes |= BoardChanged;
    }
    return changes;
}

bool Game::GlideStep(std::int32_t now, std::int32_t elapsed, Changes& changes) {
    const GestureTimes times = gestureTimes(pace_);
    const int h = glideLeft(elapsed, times);
    const Point p = glidePoint(animFrom_, animTo_, elapsed, times);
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
    const GestureTimes times = gestureTimes(pace_);
    if (releaseDue(elapsed, times)) {
        // Between them the release and the click execute the move, as the player's do.
        changes |= Release();
        changes |= Click();
        lastMove_ = computerMove_;
        changes |= refreshScore();
        animPhase_ = NoAnimation;
    } else {
        UnmarkAll();
        if (stage == otak::KasMove && dragged_.heldCell != -1) MarkCell(dragged_.heldCell);
        if (capturesShown(elapsed, times) && otak::movesOf(position_).entryCount > 0) MarkMove(0);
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
    const DemoGame next = drawDemoGame(otak::kPatternCount, random_);
    position_.rules.kasJump = next.kasJump;
    record_.patternIndex = next.patternIndex;
    Changes changes = startGame(false);  // keeps the running score
    otak::handFirstMove(record_, position_, next.firstSide);
    return changes | NextTheme;
}

Changes Game::HighlightStep(std::int32_t now, std::int32_t elapsed, std::int32_t stage) {
    if (demoRunning_ || animPhase_ != NoAnimation || computerThinking()) return NothingChanged;
    const otak::MoveList& list = otak::movesOf(position_);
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
