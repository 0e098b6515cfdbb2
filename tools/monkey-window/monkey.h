// The monkey: random clicks, drags, pointer moves, keys, control clicks and menu choices
// thrown at the real main window, each through the window system's own input path (QTest's
// events for a window: a modal box blocks them, an open menu takes them, the focus decides
// where keys go), one every few milliseconds. Against an opponent many of its gestures aim
// at the human's legal moves, so that games go on and the computer keeps thinking and
// playing; in the demo it mostly clicks and types at the board, which the demo ignores. Boxes that come
// up are answered after a while, with events thrown at the window under them meanwhile (the
// question before a game is lost both ways, on without saving or Cancel); in the credits
// window the monkey sometimes clicks the way into author mode, where its Ctrl+A, Ctrl+C,
// Ctrl+D and Ctrl+E do something. The result summary is answered with any of its buttons
// (Review opens the record window, whose buttons it clicks now and then). It never chooses
// Quit, nor a New Game item but its own, so that the run stays with its opponent until its
// end: not even by a click meant for the board that lands on an open menu, or a key into one.
//
// Now and then it holds a piece, the kas or a capture and interrupts the gesture before the
// release (interruption.h); once the game is at rest after such a sequence, it checks the
// game from outside (soundness.h). Every event it sends goes into the journal, whose figures
// the run reports; a finding is printed at once with the events that led up to it.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <random>

#include "window/gui.h"
#include "tools/monkey-window/hands.h"
#include "tools/monkey-window/interruption.h"
#include "tools/monkey-window/journal.h"
#include "tools/monkey-window/pulse.h"
#include "tests/support/form_probe.h"

class QMenu;

namespace monkey {

// What the monkey has done and seen.
struct Counts {
    std::int64_t events = 0;  // every input event sent (the journal's count)
    std::int64_t boardClicks = 0;
    std::int64_t drags = 0;
    std::int64_t pointerMoves = 0;
    std::int64_t keys = 0;
    std::int64_t controlClicks = 0;
    std::int64_t menusOpened = 0;
    std::int64_t menuChoices = 0;
    std::int64_t boxes = 0;  // modal boxes that came up
    std::int64_t authorEntries = 0;
    std::int64_t choices = 0;      // the computer's choices begun
    std::int64_t moves = 0;        // moves added to the game's record
    std::int64_t games = 0;        // games settled
    double longestThinkingMs = 0;  // the computer's longest choice
    std::int64_t interruptions = 0;
    std::int64_t interruptionsByHold[6] = {};  // by Hold
    std::int64_t checks = 0;                   // of the game at rest after an interruption
    std::int64_t findings = 0;                 // faults found: a fatal box, an unsound game
    std::int64_t questions = 0;                // answers to the questions before a game is lost
    std::int64_t questionsGoneOn = 0;          // of them, on without saving (the rest: Cancel)
    std::int64_t summaries = 0;                // acts on the result summary
    std::int64_t reviews = 0;                  // reviews asked for, from the summary or the record window
    std::int64_t refused = 0;                  // gestures that would have chosen Quit or another game
    std::int64_t demoLetGo = 0;                // the demo let go after Pause Demo held it
};

class Monkey : public QObject {
public:
    // `own` is the New Game item the monkey may choose (its persona or the demo); the other
    // New Game items are left alone, so that the run stays with its opponent.
    Monkey(TForm1& form, Pulse& pulse, plat::MenuItem* own, unsigned seed);

    // The journal's clock starts with the run.
    void start();
    // No more events. When `holdFirst`, the button is pressed and held first (on a piece, the
    // kas or a capture where the stage has one), so that the run's end finds it in the hand;
    // tells what was held.
    std::string stop(bool holdFirst);
    Counts counts() const {
        Counts c = counts_;
        c.events = journal_.events();
        c.refused = hands_.refused();
        return c;
    }
    const Journal& journal() const { return journal_; }

    // Prints a finding with the events that led up to it, and counts it.
    void report(const std::string& finding);

    // One driver step waits this long, once, halfway through a run of `runSeconds` (to show
    // that the rate's floor catches a driver that waits).
    void plantStall(int waitMs, double runSeconds) {
        stallMs_ = waitMs;
        stallAt_ = runSeconds / 2;
    }

private:
    void tick();
    void act();
    void observe();
    // A fatal box up, and the game at rest after an interruption: checked.
    void watch();
    void interrupt();

    // The kinds of action.
    void boardClick();
    void legalGesture();
    void beginDrag(QPoint from, QPoint to);
    void continueDrag();
    void pointerMove();
    void key(QWidget* target);
    void controlClick();
    void openMenu();
    void actOnMenu(QMenu* menu);
    void actOnBox(QWidget* box);
    void actOnSummary();
    void actOnRecord();

    QPoint boardPoint();
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

    TForm1& form_;
    QPointer<TForm1> alive_;  // null once the window is gone
    TForm1Probe probe_;
    Pulse& pulse_;
    plat::MenuItem* own_;
    bool demo_;
    std::mt19937 rng_;
    QTimer timer_;
    Counts counts_;
    Journal journal_;
    Hands hands_{journal_};
    Interruption interruption_;
    bool checkDue_ = false;  // an interruption is over: the game is checked once at rest
    std::string lastInterruption_;
    bool fatalReported_ = false;
    int stallMs_ = 0;
    double stallAt_ = 0;
    bool stalling_ = false;
    int depth_ = 0;  // acts under way, one inside the box that the other brought up

    // A drag in progress: the points still to pass and the release point.
    struct Drag {
        bool active = false;
        QPoint from, to;
        int stepsLeft = 0, steps = 0;
    } drag_;

    // Since when the current box has been up, and after how long the monkey answers it.
    QWidget* box_ = nullptr;
    QElapsedTimer boxUp_;
    int boxPatienceMs_ = 0;

    // What was last observed of the game.
    bool wasThinking_ = false;
    QElapsedTimer thinkingFor_;
    bool thinkingReported_ = false;
    int lastMoves_ = 0;
    std::int32_t lastStage_ = 0;
};

}  // namespace monkey
