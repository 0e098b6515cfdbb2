// The window's heartbeat, one step every 50 ms from the timer and at every display frame
// while a piece glides: the game plays the computer's gesture, paces the demo and cycles the
// pondering highlight, and the window shows what the step changed. While a modal box is up
// the heartbeat waits for the box's answer, and then goes on where it stood.
#include <QApplication>

#include "window/gui.h"

void TForm1::TimerTimer(QObject*) {
    if (!game.started()) return;
    const std::int32_t now = otak::readClock();
    if (WaitingForBox(now)) return;
    // A box that the step's own changes bring up (a theme of the demo's that cannot be
    // loaded) holds the steps that its event loop would run meanwhile.
    stepping = true;
    Show(game.step(now));
    stepping = false;
}

bool TForm1::WaitingForBox(std::int32_t now) {
    // A box's own event loop runs the timer and the idle hook as the main loop does; the demo
    // would play on under it, and bring up the next box inside the first.
    if (stepping || QApplication::activeModalWidget()) {
        if (!waitingForBox) {
            waitingForBox = true;
            waitStart = now;
        }
        return true;
    }
    if (waitingForBox) {
        // The gesture's phase or the demo's pause goes on as if no time had passed.
        waitingForBox = false;
        game.holdClock(now - waitStart);
    }
    return false;
}

void TForm1::AppIdle(QObject*, bool& Done) {
    if (!Timer->enabled()) return;
    TimerTimer(nullptr);
    // While the piece glides, come back at once rather than waiting for an event; not while a
    // box holds the glide.
    Done = !game.gliding() || waitingForBox;
}

void TForm1::DemoGameClick(QObject*) { Show(game.startDemo()); }
