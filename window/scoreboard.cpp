// The running score on the score panel, and undo.
#include <QGroupBox>
#include <QLabel>

#include "window/gui.h"

// Show() comes back to ShowScore() only when the returned changes include ScoreChanged.
void TForm1::UpdateScoreboard() { Show(game.refreshScore()); }

void TForm1::ShowScore() {
    const session::Scoreboard& score = game.scoreboard();
    const otak::BoardState& position = game.position();
    computerWin->setText(Say("Menang: ", "Win: ") + QString::number(score.computerWins));
    humanWin->setText(Say("Menang: ", "Win: ") + QString::number(score.humanWins));
    computerTotalEat->setText(Say("Jumlah Makan: ", "Total Capture: ") + QString::number(score.computerTotal));
    humanTotalEat->setText(Say("Jumlah Makan: ", "Total Capture: ") + QString::number(score.humanTotal));
    gameResult->setText(QString::number(position[otak::captured + 0]) + " - " +
                        QString::number(position[otak::captured + 1]));
    // Paints at once instead of waiting for the event loop.
    scorePanel->repaint();
}

// The undo happens in the game first; the changes it returns tell Show() which panels, labels and
// board cells to bring up to date.
void TForm1::sintakButtonClick(QObject*) { Show(game.undo()); }
