// The one place where what the game changed becomes what the window shows: the panels and
// buttons of a new game, of the game's first capture, of a settled game and of an undo; the
// score's labels; the teacher's words; the computer's trace; the board; the status line.
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "window/gui.h"

void TForm1::Show(session::Changes changes) {
    using namespace session;
    // The record window first: a past position it shows may be gone from the game.
    FollowRecord(changes);
    // The pointer's point told to the game again, the player's settings back after the demo.
    changes |= FollowGame(changes);
    if (changes & TurnHandedOn && cikguSays) cikguSays->clear();
    if (changes & Undone) mainLagiButton->hide();
    if (changes & GameStarted) {
        ShowNewGame();
    } else if (changes & Undone) {
        SintakNote->setText(melayu ? "Sudah " + QString::number(game.scoreboard().sintakCount) + " kali"
                                   : "Number of undos: " + QString::number(game.scoreboard().sintakCount));
    }
    if (changes & FirstCapture) {
        // The options give way to the score.
        scorePanel->show();
        modePanel->hide();
        mainLagiButton->hide();
    }
    if (changes & ScoreChanged) ShowScore();
    if (changes & GameSettled && !game.demoRunning()) mainLagiButton->show();
    if (changes & TraceChanged) memoTrace.setText(game.trace().c_str());
    if (changes & HighlightStepped && JumpaCikgu->checked() && cikguRefresh) cikguRefresh();
    if (changes & (BoardChanged | HighlightStepped)) BoardDisplayPaint(nullptr);
    // The demo's next game in the next theme; a theme that cannot be loaded says so in a box.
    if (changes & NextTheme) permataMenuClick(nullptr);
    UpdateStatusLine();
    // A game that has just ended brings up its summary.
    FollowResult(changes);
}
