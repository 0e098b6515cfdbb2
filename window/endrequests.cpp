#include "window/endrequests.h"

#include <QApplication>

#include <atomic>
#include <cstdlib>

#include "platform/dialogs.h"
#include "window/gui.h"

namespace {

// The EndRequests of the process entry, for the exit handler: the process's own, as the
// signal handlers are.
std::atomic<EndRequests*> liveRequests{nullptr};

}  // namespace

EndRequests::EndRequests() : signals_([this] { end(); }) {
    static const bool registered = std::atexit(&EndRequests::stopThinkingAtExit) == 0;
    (void)registered;
    liveRequests.store(this);
    plat::setBeforeFatalEnd(&EndRequests::askToStopThinking);
}

EndRequests::~EndRequests() {
    plat::setBeforeFatalEnd(nullptr);
    liveRequests.store(nullptr);
}

// A fatal error may come from the search's own thread, which then waits for the end: the search
// is only asked to stop, never waited for.
void EndRequests::askToStopThinking() {
    EndRequests* requests = liveRequests.load();
    if (requests && requests->form_) requests->form_->AskToStopThinking();
}

void EndRequests::stopThinkingAtExit() {
    EndRequests* requests = liveRequests.exchange(nullptr);
    if (requests && requests->form_) requests->form_->StopThinking();
}

void EndRequests::attach(TForm1* form) {
    form_ = form;
    closeWatch_ = std::make_unique<plat::BlockedCloseWatch>(form, [this] { end(); });
}

bool EndRequests::requested() const { return plat::StopSignals::requested(); }

void EndRequests::end() {
    // Closing the main window ends everything else: the boxes up go with the application,
    // a question about the game under way among them (the window asks nothing of a request
    // from outside).
    if (form_) {
        form_->EndNow();
        return;
    }
    // Before the main window exists only the language question can be up. Answered, the
    // start-up goes on to its end without waiting for the splash, and the event loop is never
    // entered.
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
}
