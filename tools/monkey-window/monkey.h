// The monkey: random clicks, drags, pointer moves, keys, control clicks and menu choices
// thrown at the real main window, each through the window system's own input path (QTest's
// events for a window: a modal box blocks them, an open menu takes them, the focus decides
// where keys go), one every few milliseconds. Against an opponent many of its gestures aim
// at the human's legal moves, so that games go on and the computer keeps thinking and
// playing; in the demo it mostly clicks and types at the board, which the demo ignores. Boxes that come
// up are answered after a while, with events thrown at the window under them meanwhile; in
// the credits window the monkey sometimes clicks the way into author mode, where its
// Ctrl+A, Ctrl+C, Ctrl+D and Ctrl+E do something.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <random>

#include "window/gui.h"
#include "tools/monkey-window/pulse.h"
#include "tests/support/form_probe.h"

class QMenu;
class QWindow;

namespace monkey {

// What the monkey has done and seen.
struct Counts {
    std::int64_t events = 0;  // every input event sent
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
    std::int64_t moves = 0;        // moves added to the game's log
    std::int64_t games = 0;        // games settled
    double longestThinkingMs = 0;  // the computer's longest choice
};

class Monkey : public QObject {
public:
    // `own` is the New Game item the monkey may choose (its persona or the demo); the other
    // New Game items are left alone, so that the run stays with its opponent.
    Monkey(TForm1& form, Pulse& pulse, plat::MenuItem* own, unsigned seed);

    void start();
    void stop();
    Counts counts() const { return counts_; }

private:
    void tick();
    void act();
    void observe();

    // The kinds of action.
    void boardClick();
    void legalGesture();
    void beginDrag(QPoint from, QPoint to);
    void continueDrag();
    void pointerMove();
    void key(QWindow* window);
    void controlClick();
    void openMenu();
    void actOnMenu(QMenu* menu);
    void actOnBox(QWidget* box);

    // Events through the window system's path, in the window's own coordinates.
    void click(QWidget* widget, QPoint at);
    QWindow* windowOf(QWidget* widget) const;
    QPoint inWindow(QWidget* widget, QPoint at) const;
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
    int lastLog_ = 0;
    std::int32_t lastStage_ = 0;
};

}  // namespace monkey
