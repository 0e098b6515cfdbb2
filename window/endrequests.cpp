#include "window/endrequests.h"

#include <QApplication>

#include "window/gui.h"

EndRequests::EndRequests() : signals_([this] { end(); }) {}

EndRequests::~EndRequests() = default;

void EndRequests::attach(TForm1* form) {
    form_ = form;
    closeWatch_ = std::make_unique<plat::BlockedCloseWatch>(form, [this] { end(); });
}

bool EndRequests::requested() const { return plat::StopSignals::requested(); }

void EndRequests::end() {
    // Closing the main window ends everything else: the boxes up go with the application.
    if (form_) {
        form_->close();
        return;
    }
    // Before the main window exists only the language question can be up. Answered, the
    // start-up goes on to its end without waiting for the splash, and the event loop is never
    // entered.
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
}
