// The requests from outside to end the game: SIGTERM (a desktop's logout, `kill`), SIGINT
// (Ctrl+C in the terminal that started it), and the window manager's close of the main window
// while a box is up, which Qt would drop. Each ends the game as closing the main window does:
// the computer stops thinking, the boxes go, the event loop ends and the process entry returns.
//
// One way out passes all of that by: std::exit, which Qt calls when the display goes away.
// While an EndRequests lives, the process's exit stops the computer's thinking first, so that
// its threads are not still searching and reporting while the process's records go; and a
// fatal error asks the search to stop before its box comes up.
#pragma once

#include <QPointer>

#include <memory>

#include "platform/blockedclose.h"
#include "platform/stopsignals.h"

class TForm1;

class EndRequests {
public:
    // Watches the signals from now on, also at the language question, before the main window
    // exists.
    EndRequests();
    ~EndRequests();
    EndRequests(const EndRequests&) = delete;
    EndRequests& operator=(const EndRequests&) = delete;

    // The main window, once it is made: from then on an end request closes it.
    void attach(TForm1* form);

    // A signal asked for the end; the event loop need not run at all.
    bool requested() const;

private:
    void end();
    static void stopThinkingAtExit();
    static void askToStopThinking();

    QPointer<TForm1> form_;
    plat::StopSignals signals_;
    std::unique_ptr<plat::BlockedCloseWatch> closeWatch_;
};
