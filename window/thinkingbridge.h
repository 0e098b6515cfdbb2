// Carries the news of the computer's choice from the worker thread to the window's own
// thread: each event is queued to the main window, which acts on it when its event loop
// comes to it (or drops it, if the window has gone meanwhile).
#pragma once

#include "session/thinker.h"

class TForm1;

class ThinkingBridge : public session::Thinker::Listener {
public:
    explicit ThinkingBridge(TForm1& form) : form_(form) {}

    void traceChanged(unsigned job, const char* text) override;
    void choiceMade(unsigned job) override;

private:
    TForm1& form_;
};
