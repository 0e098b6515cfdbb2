// Handing the turn on after every move, and the computer's choice coming back from the
// worker thread: the game starts and takes the choice, the window shows the trace.
#include "window/gui.h"

void TForm1::HandOffTurn() { Show(game.handOff()); }

void TForm1::ComputerChoiceReady(unsigned job) { Show(game.takeChoice(job)); }

void TForm1::ShowThinkingTrace(unsigned job, const QString& text) {
    if (!game.computerThinking() || game.thinkingJob() != job) return;
    memoTrace.setText(text.toLatin1().constData());
}
