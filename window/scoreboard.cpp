// The running score: settling a finished game once, refreshing the score panel, and undo.
#include <QGroupBox>
#include <QLabel>

#include "gui.h"

void TForm1::UpdateScoreboard() {
    otak::BoardState& position = *gameBoard;
    if (position[otak::stage] == otak::Scored) return;

    if (position[otak::stage] == otak::GameOver) {
        // The forfeit of the side left without a capture, and the stage turns to Scored, so
        // that no later refresh settles this game again.
        otak::scoreGame(position);
        const int computer = position[otak::captured + 0];
        const int human = position[otak::captured + 1];
        computerTotal += computer;
        humanTotal += human;
        if (computer > human) ++computerWins;
        if (computer < human) ++humanWins;
        if (!demoRunning) mainLagiButton->show();
    }

    computerWin->setText(Say("Menang: ", "Win: ") + QString::number(computerWins));
    humanWin->setText(Say("Menang: ", "Win: ") + QString::number(humanWins));
    computerTotalEat->setText(Say("Jumlah Makan: ", "Total Capture: ") + QString::number(computerTotal));
    humanTotalEat->setText(Say("Jumlah Makan: ", "Total Capture: ") + QString::number(humanTotal));
    gameResult->setText(QString::number(position[otak::captured + 0]) + " - " +
                        QString::number(position[otak::captured + 1]));
    scorePanel->repaint();
}

void TForm1::sintakButtonClick(QObject*) {
    otak::undoTurn(*gameBoard);
    BoardDisplayPaint(nullptr);
    mainLagiButton->hide();

    computerWins = savedComputerWins;
    humanWins = savedHumanWins;
    computerTotal = savedComputerTotal;
    humanTotal = savedHumanTotal;

    ++sintakCount;
    SintakNote->setText(melayu ? "Sudah " + QString::number(sintakCount) + " kali"
                               : "Number of undos: " + QString::number(sintakCount));
    UpdateScoreboard();

    if ((*gameBoard)[otak::stage] == otak::OpeningFirst) StartGame(false);
}
