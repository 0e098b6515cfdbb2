// A game in progress, and the one owner of everything that plays it: the position with the
// rules it is played under, the game's record, the opponent, the scoreboard, the piece in the
// hand and the list entry the gesture designates, the highlight cycle, the computer's turn
// (its choice on the worker thread, then its gesture in time), the demo and the replies
// switch.
//
// The window only shows a Game and forwards its widgets' events to it. Every call says what
// it changed, so the window knows what to show again; no call reaches back into the window.
// Every change of the game (undo, a new game, a pattern, an option, the demo) first settles
// what is in flight: a piece in the hand goes back to its cell, the computer's choice in
// progress is stopped and discarded, its gesture ends, and no highlight is left.
//
// The player's gestures and the computer's go through the same operations; the computer's
// move is executed by its gesture's release exactly as the player's is. The player's own
// gestures are ignored while the computer thinks or plays, and while the demo plays.
//
// Points are in the board's own units: the point of a cell lies at (column, row) times the
// cell size. Times are readings of the program's millisecond clock.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/gamefile.h"
#include "engine/position.h"
#include "engine/random.h"
#include "engine/record.h"
#include "opponent/search.h"
#include "session/geometry.h"
#include "session/gesture.h"
#include "session/refusal.h"
#include "session/scoreboard.h"
#include "session/shownmove.h"
#include "session/thinker.h"

namespace session {

// The piece in a hand, drawn over the board while it is carried.
struct DragState {
    std::int32_t heldCell = -1;  // the cell it was taken from; -1 when nothing is held
    std::int32_t heldCode = 0;   // the picture drawn for it: DraggedKasSide0 or DraggedKasSide1
    std::int32_t centreX = 0;    // the point at which its centre is drawn
    std::int32_t centreY = 0;
    std::int32_t offsetX = 0;  // the cell's point minus the pointer at the press
    std::int32_t offsetY = 0;
};

// What a call changed, as flags; the window shows those parts again.
enum Change : unsigned {
    NothingChanged = 0,
    BoardChanged = 1u << 0,      // cells or a hand: the board is painted again now
    ScoreChanged = 1u << 1,      // the score's labels are refreshed from the scoreboard
    GameSettled = 1u << 2,       // a finished game has just been settled
    FirstCapture = 1u << 3,      // the game's first capture: the score takes the options' place
    GameStarted = 1u << 4,       // a new game: its caption, pattern, panels and cards
    TurnHandedOn = 1u << 5,      // a move was handed on: the teacher's words are out of date
    HighlightStepped = 1u << 6,  // the heartbeat's pondering step: the teacher looks again
    NextTheme = 1u << 7,         // the demo's next game wants the next board theme
    TraceChanged = 1u << 8,      // the computer's choice left a new trace
    Undone = 1u << 9,            // a turn was taken back
    ThinkingChanged = 1u << 10,  // the computer started or stopped thinking
};
using Changes = unsigned;

// The persona playing at a level: "Cakoi", "Ambuyat", "Belacan" or "Cincaluk".
const char* personaName(int level);

// A hint's search time: about a second, as the computer's own at most levels.
constexpr int kHintBudgetMs = 1000;

// The arrow keys on the board.
enum class Direction { Left, Right, Up, Down };

struct GameProbe;

class Game {
    friend struct GameProbe;  // tests set up the states they check

public:
    // `news` hears from the worker thread when the computer's choice has been made (and as
    // its trace changes); the owner then hands the choice to takeChoice on its own thread.
    // The computer thinks with a search made as `search` says.
    explicit Game(Thinker::Listener* news = nullptr, const otak::SearchOptions& search = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- What is shown ---------------------------------------------------------------
    // False until the first game has been started.
    bool started() const { return started_; }
    const otak::BoardState& position() const { return position_; }
    std::int32_t stage() const { return position_[otak::stage]; }
    // The rules the game is played under, and the next game will be.
    const otak::Rules& rules() const { return position_.rules; }
    // The game so far: every position it passed through is rebuilt from it.
    const otak::GameRecord& record() const { return record_; }
    const Scoreboard& scoreboard() const { return scoreboard_; }
    // The game's pattern (and the next game's, until another is chosen), from 0.
    int corakIndex() const { return record_.patternIndex; }
    // The opponent chosen from the menu (the demo plays at a level of its own).
    int opponentLevel() const { return opponentLevel_; }
    // The level the computer plays at now: the opponent's, or the demo's.
    int level() const;
    // Multiplies the computer's and the hint's time budgets; 1 unless a test shrinks it.
    void setBudgetScale(double scale) { budgetScale_ = scale; }
    double budgetScale() const { return budgetScale_; }
    bool demoRunning() const { return demoRunning_; }
    bool computerReplies() const { return computerReplies_ && !twoPlayers_; }
    // Two people play each other at one board: the computer does not reply.
    bool twoPlayers() const { return twoPlayers_; }
    int cellSize() const { return cellSize_; }
    void setCellSize(int cellSize) { cellSize_ = cellSize; }
    // The hand on the board, the player's or the computer's gesture's.
    const DragState& dragged() const { return dragged_; }
    int selectedMove() const { return selectedMove_; }
    int dropCell() const { return dropCell_; }
    // The player holds a piece or the kas (not the computer's gesture).
    bool playerHolds() const { return dragged_.heldCell != -1 && animPhase_ == 0; }
    // The player holds it over a landing where it captures.
    bool playerOverLanding() const;
    // The highlight step counter: which legal move the pondering highlight shows; the
    // guide mark's frame follows it too.
    int highlightStep() const { return highlightStep_; }
    void setHighlightStep(int step) { highlightStep_ = step; }
    // The computer is choosing its move (a hint being looked for is not its turn).
    bool computerThinking() const { return thinker_.thinking() && thinker_.job() != hintJob_; }
    unsigned thinkingJob() const { return thinker_.job(); }
    // The computer's gesture: 0 none, 1 press due, 2 gliding, 3 releasing (AnimPhase).
    int animPhase() const { return animPhase_; }
    Point animFrom() const { return animFrom_; }
    Point animTo() const { return animTo_; }
    // Thinking or playing its move: the computer's turn is under way.
    bool computersTurn() const { return computerThinking() || animPhase_ != 0; }
    // The player's board input is ignored now.
    bool ignoresPlayer() const { return demoRunning_ || computersTurn(); }
    // The clock reading at which the current phase, demo pause or highlight step began.
    std::int32_t timeMark() const { return timeMark_; }
    void setTimeMark(std::int32_t now) { timeMark_ = now; }
    // The trace the computer's last choice left.
    const std::string& trace() const { return trace_; }

    // ---- Board geometry and highlighting ----------------------------------------------
    Point CellToPixel(int cell) const { return cellToPixel(cell, cellSize_); }
    // The hit test: fills d with the cell whose point lies within 14 of (x, y), or leaves
    // d.heldCell at -1.
    void PixelToCell(int x, int y, DragState& d) const;
    void MarkCell(int cell);
    void UnmarkCell(int cell);
    void MarkMove(int entry);
    void UnmarkAll();

    // ---- The player's gestures on the board -------------------------------------------
    // A left-button press, a pointer move (any buttons), a left-button release and a click,
    // at points of the board. Ignored while the computer's turn is under way or the demo
    // plays. A press at a stage that no game has is fatal.
    Changes press(Point p);
    Changes moveTo(Point p);
    Changes release();
    Changes click();
    // Whatever took the pointer away (a box, a menu, another window): a piece in the
    // player's hand goes back to its cell, and no highlight of the gesture stays.
    Changes settleHand();
    // Why the player's last gesture made nothing happen (refusal.h), kept until the next
    // gesture, a move or a change of the game; and the point its cue outlines on the board
    // for a moment after it, -1 once the cue has gone.
    const Refusal& refusal() const { return refusal_.reason(); }
    int refusalCue() const { return refusal_.cueCell(); }

    // ---- Games and options ------------------------------------------------------------
    Changes startGame(bool resetScores);
    // An opponent from the menu: its level, the demo ended, the score from zero.
    Changes chooseOpponent(int level);
    Changes playAgain() { return startGame(false); }
    // The computer makes the game's first move.
    Changes computerFirst();
    Changes setOpeningRule(int rule);
    // The kas-selection mode, from now on: a kas selection's list is listed again for it, and
    // a computer's choice made for the other mode is made again.
    Changes setKasJump(int kasJump);
    // A pattern from the list; during the demo the demo's own pattern is started again.
    Changes choosePattern(int index);
    Changes undo();
    // The demo: the computer plays both sides at the demo's level, the score from zero. It
    // plays patterns and kas-selection modes of its own; the player's are given back when it
    // ends (an opponent chosen, two players, a game opened that is no demo).
    Changes startDemo();
    // Author mode switches the replies off: the player then moves for both sides.
    void setComputerReplies(bool replies) { computerReplies_ = replies; }
    // Two people at one board, the score from zero; an opponent chosen again ends it.
    Changes startTwoPlayers();

    // ---- The game kept in a file ---------------------------------------------------------
    // What a game file keeps of the game (keeping.cpp): its record and who played it (the
    // opponent and its level, two players, or the demo), with the review kept for it. A move
    // in hand is no move of the record; a switch of the kas-selection mode waiting for its end
    // is kept as it waits. The date is the caller's.
    otak::GameFile keptGame() const;
    // The game of `file` in place of this one: what is in flight is settled, and the file's
    // rules, players, record and review are taken; the position is rebuilt from the record (a
    // switch waiting for the next move's end waits there again), the scoreboard starts afresh
    // for it (a finished game opens at its end, settled), and the turn is handed on (the
    // computer thinks when it is its turn). A record that does not replay, or players that no
    // game has, change nothing at all.
    Changes openGame(const otak::GameFile& file);

    // ---- Hints and the last move ------------------------------------------------------
    // A hint can help: the player's turn in a game under way, the computer neither thinking
    // nor moving, outside the demo.
    bool hintAvailable() const;
    // Asks the strongest opponent's search, on the worker thread, for the player's best move;
    // it is shown once takeChoice has it. Refused (nothing changes) where no hint can help.
    Changes askHint();
    bool hintPending() const { return hintJob_ != 0 && thinker_.thinking() && thinker_.job() == hintJob_; }
    // The hint shown, until the player acts.
    const ShownMove& hint() const { return hint_; }
    // Hints asked for in this game.
    int hintsUsed() const { return hintsUsed_; }
    // How deep the last hint's search finished.
    int hintDepth() const { return hintDepth_; }
    // The computer's last move, shown until the player's next press.
    const ShownMove& lastMove() const { return lastMove_; }

    // ---- The game's past, browsed -------------------------------------------------------
    // What the record window lists and shows. Only takeBackTo and setReview change the game:
    // a past position is rebuilt from the record into a position of the caller's own, and
    // the computer's choice in progress goes on undisturbed on its own copy.
    //
    // The position after the game's first `moves` moves (at most the record's), into
    // `position`. False when the record does not replay that far.
    bool positionAfter(int moves, otak::BoardState& position) const;
    // Move `move` (from 0) of the record as the board shows it, seen from the position before
    // it; with `ordinal` at 0 or more, the entry of that ordinal in the list there instead (the
    // best move a review found). No move (stage -1) outside the record or the list.
    ShownMove recordedMove(int move, int ordinal = -1) const;
    // "Play from here": the game taken back to the position after its first `moves` moves, as
    // an undo takes it back (what is in flight settled, the record cut there and the position
    // rebuilt, the scoreboard as after an undo; back at the start a fresh game). When the
    // computer is then to move, its choice starts. Nothing during the demo, nor when nothing
    // would be taken back.
    Changes takeBackTo(int moves);
    // The review of the game `reviewed`, one per move. It is kept while the game's record is
    // that one: a review of another game, or of this one before an undo or after more moves,
    // is none of this game's.
    void setReview(const otak::GameRecord& reviewed, std::vector<otak::MoveReview> review);
    // The review kept for the game as its record stands, or nothing.
    std::span<const otak::MoveReview> review() const;

    // ---- The keyboard on the board ------------------------------------------------------
    // The cursor's point: the centre of the player's back row until moved. It is shown once a
    // board key has been pressed.
    int cursorCell() const { return cursorCell_; }
    bool cursorShown() const { return cursorShown_; }
    // The player's last input on the board was a key: the words then give the keys.
    bool keysUsedLast() const { return keysUsedLast_; }
    // The pointer was used on the board: the words give the mouse's gestures again.
    void pointerUsed() { keysUsedLast_ = false; }
    // The piece or kas in the hand is carried by the keys; the pointer's moves leave it be.
    bool keysHold() const { return keysHold_ && playerHolds(); }
    // An arrow: the cursor to the next point; with a piece or the kas carried, only where a
    // drag could take it (sideways into the empty column; along its row or column over empty
    // points), lighting the same captures as a drag.
    Changes moveCursor(Direction direction);
    // Return or Space: what a click at the cursor does; in a kas selection or a kas move it
    // takes up the piece or kas at the cursor, or puts down the one carried.
    Changes cursorAct();
    // Escape: the piece or kas carried goes back, and the cursor with it.
    Changes cursorCancel();

    // ---- The computer's turn and the heartbeat ----------------------------------------
    // After a move: the scoreboard is refreshed, and when the computer is to move its
    // choice starts on the worker thread.
    Changes handOff();
    // The scoreboard refreshed, and a finished game settled once.
    Changes refreshScore();
    // The worker's choice `job` has been made: it becomes the only entry of the game's list
    // and its gesture begins. A choice stopped or taken before changes nothing.
    Changes takeChoice(unsigned job);
    // Waits for the choice in progress and takes it; nothing when the computer is not
    // thinking.
    Changes awaitChoice();
    // One heartbeat step at clock reading `now`: the computer's gesture, the demo's pace
    // and the pondering highlight.
    Changes step(std::int32_t now);
    // The heartbeat was held for `ms` (a box was up): every phase goes on as it stood.
    void holdClock(std::int32_t ms) { timeMark_ += ms; }
    // The game is going away: the computer's choice in progress is stopped and dropped.
    void stopThinking() { thinker_.stop(); }
    // The same, asked from any thread and not waited for: the search ends at its next clock
    // check.
    void askToStopThinking() { thinker_.askToStop(); }
    // The computer's search, for its owner to tune while it does not think.
    otak::Search& search() { return thinker_.search(); }
    // The gesture glides: steps are wanted at every display frame.
    bool gliding() const { return animPhase_ == 2; }

    // ---- Pace and pause (pace.cpp) ----------------------------------------------------------
    // The pace of the computer's gesture, from its next step on; Normal unless chosen.
    void setPace(Pace pace) { pace_ = pace; }
    Pace pace() const { return pace_; }
    // The demo held where it stands at clock reading `now`, its gesture and its pause between
    // moves alike, and let go again: every phase then goes on as if no time had passed. Nothing
    // outside the demo; a new demo starts unpaused.
    Changes pauseDemo(std::int32_t now);
    Changes resumeDemo(std::int32_t now);
    bool demoPaused() const { return demoRunning_ && demoPaused_; }

private:
    // The player's (ignored when it may not play now) and the computer's gestures alike.
    Changes Press(Point p);
    Changes Move(Point p);
    Changes Release();
    Changes Click();

    // Stages played by clicking: opening columns, choices among alternatives.
    void PointAtMove(int x, int y);
    Changes ChoosePointedMove();
    // Kas selection: a piece dragged sideways into the emptied column.
    void GrabPiece(int x, int y);
    void DragPiece(int x, int y);
    Changes DropPiece();
    // Kas move: the kas dragged along an empty line to a landing.
    void GrabKas(int x, int y);
    void DragKas(int x, int y);
    Changes DropKas();
    // A piece in the hand back in its cell, and the gesture's highlight gone.
    Changes PutHandBack();
    // The entry applied; the first capture of the game is told.
    Changes Execute(int entry);

    // Stops the computer's turn and puts the hand back; true when the computer's turn was
    // under way.
    bool settle();
    void AnimateComputerMove();
    // The player acts: the hint and the last move's marks have served.
    void PlayerActs();
    // Ends a hint's search that is still running; what it found is not wanted any more.
    void StopHint();
    // The move entry `entry` would make in the position as it stands, as shown.
    ShownMove Shown(const otak::MoveEntry& entry) const;

    // The heartbeat's parts; those returning bool return false when the step ends there.
    Changes PressStep(std::int32_t now, std::int32_t stage);
    bool GlideStep(std::int32_t now, std::int32_t elapsed, Changes& changes);
    Changes ReleaseStep(std::int32_t elapsed, std::int32_t stage);
    bool DemoStep(std::int32_t now, std::int32_t elapsed, Changes& changes);
    Changes HighlightStep(std::int32_t now, std::int32_t elapsed, std::int32_t stage);
    Changes SetUpNextDemoGame();
    // The demo is over: the player's own pattern and kas-selection mode are the game's again.
    void EndDemo();

    bool started_ = false;
    otak::BoardState position_{};
    otak::GameRecord record_;
    Scoreboard scoreboard_;
    int opponentLevel_ = 1;
    double budgetScale_ = 1.0;
    otak::RandomGenerator random_;  // the demo's draws
    bool demoRunning_ = false;
    // The player's pattern and kas-selection mode while the demo plays its own.
    int playerPattern_ = 0;
    int playerKasJump_ = 0;
    bool computerReplies_ = true;
    bool twoPlayers_ = false;
    int cellSize_ = kLargeCellSize;

    DragState dragged_;
    int selectedMove_ = -1;
    int dropCell_ = -1;            // kas selection: where the held piece would land
    std::int32_t liftedCode_ = 0;  // kas selection: the held piece's own code
    int highlightStep_ = 0;

    int animPhase_ = 0;
    Point animFrom_, animTo_;
    Point glideLast_{-1, -1};
    std::int32_t timeMark_ = 0;
    ShownMove computerMove_;  // the move the gesture plays, shown as the last move once made

    unsigned hintJob_ = 0;  // the hint being looked for; 0: none
    ShownMove hint_;
    int hintsUsed_ = 0;
    int hintDepth_ = 0;
    ShownMove lastMove_;

    // The review kept with the game, and the record it was made of.
    otak::GameRecord reviewedRecord_;
    std::vector<otak::MoveReview> review_;

    int cursorCell_ = 0;
    bool cursorShown_ = false;
    bool keysUsedLast_ = false;
    bool keysHold_ = false;

    // Why the player's last gesture was refused, with its cue; at the stages played by
    // clicking, the cell last pointed at, of which a refused click is told; and whether the
    // next click ends a press made at a drag stage, which no click refuses.
    int pointedCell_ = -1;
    bool clickEndsDrag_ = false;
    RefusalNote refusal_;

    std::string trace_;
    Thinker thinker_;

    Pace pace_ = Pace::Normal;
    bool demoPaused_ = false;
    std::int32_t pausedAt_ = 0;
    // A turn with one legal move: that move, played at once without asking the thinker.
    bool PlayOnlyMove();
};

}  // namespace session
