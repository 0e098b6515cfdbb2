// The running score on the score panel: settling a finished game once and refreshing the
// labels, and undo.
#include <QGroupBox>
#include <QLabel>

#include "window/gui.h"

void TForm1::UpdateScoreboard() {
    otak::BoardState& position = *gameBoard;
    if (position[otak::stage] == otak::Scored) return;

    // The stage turns to Scored, so that no later refresh settles this game again.
    if (scoreboard.settle(position) && !demoRunning) mainLagiButton->show();

    computerWin->setText(Say("Menang: ", "Win: ") + QString::number(computerWins));
    humanWin->setText(Say("Menang: ", "Win: ") + QString::number(humanWins));
    computerTotalEat->setText(Say("Jumlah Makan: ", "Total Capture: ") + QString::number(computerTotal));
    humanTotalEat->setText(Say("Jumlah Makan: ", "Total Capture: ") + QString::number(humanTotal));
    gameResult->setText(QString::number(position[otak::captured + 0]) + " - " +
                        QString::number(position[otak::captured + 1]));
    scorePanel->repaint();
}

void TForm1::sintakButtonClick(QObject*) {
    // The computer's turn and any piece in the hand end first: nothing may go on playing
    // against the position the undo rebuilds.
    SettleBeforeChange();
    otak::undoTurn(*gameBoard);
    BoardDisplayPaint(nullptr);
    mainLagiButton->hide();

    scoreboard.undo();
    SintakNote->setText(melayu ? "Sudah " + QString::number(sintakCount) + " kali"
                               : "Number of undos: " + QString::number(sintakCount));
    UpdateScoreboard();

    if ((*gameBoard)[otak::stage] == otak::OpeningFirst) StartGame(false);
    UpdateStatusLine();
}
