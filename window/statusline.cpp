// The status line at the foot of the main window: what the game waits for at this moment,
// composed in one place from the state of the game, in the interface language.
#include <QLabel>
#include <QStatusBar>

#include "window/gui.h"

void TForm1::CreateStatusLine() {
    statusLine = new QLabel(this);
    statusLine->setObjectName("statusLine");
    statusBar()->setSizeGripEnabled(false);  // the window keeps its size
    statusBar()->addWidget(statusLine, 1);
}

QString TForm1::StatusText() const {
    if (ComputerThinking()) return Say("Komputer sedang berfikir...", "The computer is thinking...");
    return QString();
}

void TForm1::UpdateStatusLine() {
    if (statusLine) statusLine->setText(StatusText());
}
