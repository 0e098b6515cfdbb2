// Starting games and the controls that shape a game before its first move: the opponent
// menu, "Main Lagi", the computer-moves-first button, the opening rule, the kas-selection
// mode and the pattern list. Each settles the computer's turn before it changes the game.
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "window/gui.h"

namespace {

// The opponents of the New Game menu, by level.
constexpr const char* kPersonas[] = {"Cakoi", "Ambuyat", "Belacan", "Cincaluk"};

}  // namespace

QString TForm1::PersonaName(int level) { return QString::fromLatin1(kPersonas[level]); }

void TForm1::StartGame(bool resetScores) {
    // Any choice in progress, animation or piece in the hand is dropped.
    SettleBeforeChange();
    scoreboard.beginGame(resetScores);

    const otak::Pattern& pattern = otak::patternTable[corakIndex];
    gameBoard = &otak::loadPattern(pattern);
    setWindowTitle("Rimbul Emas: " + QString::fromLatin1(pattern.name));

    BoardDisplayPaint(nullptr);
    patternIconPaint(nullptr);

    scorePanel->hide();
    modePanel->show();

    SintakNote->setText(QString());

    if (demoRunning) {
        computerCard->setTitle(QString());
        humanCard->setTitle(QString());
        computerPlayButton->hide();
        sintakButton->hide();
    } else {
        computerCard->setTitle(computerName);
        humanCard->setTitle(Say("Jalama", "Human"));
        computerPlayButton->setText(computerName + Say(", Main Tah Dulu", ", You Move First"));
        computerPlayButton->show();
        sintakButton->show();
    }

    mainSorongButtonClick(nullptr);
    UpdateStatusLine();
}

// Choosing an opponent ends a running demo and starts the score from zero.
void TForm1::ChooseOpponent(int level) {
    SettleBeforeChange();
    otak::gameSettings.level = level;
    computerName = PersonaName(level);
    demoRunning = false;
    ShowNewGameShortcut(level);
    StartGame(true);
}

void TForm1::CakoiClick(QObject*) { ChooseOpponent(0); }
void TForm1::NoviceClick(QObject*) { ChooseOpponent(1); }
void TForm1::MasterClick(QObject*) { ChooseOpponent(2); }
void TForm1::GrandMasterClick(QObject*) { ChooseOpponent(3); }

void TForm1::mainLagiButtonClick(QObject*) { StartGame(false); }

void TForm1::computerPlayButtonClick(QObject*) {
    SettleBeforeChange();  // unmarks every cell, too
    (*gameBoard)[otak::sideToMove] = 0;
    HandOffTurn();
}

void TForm1::RimbulEmasClick(QObject*) {
    SettleBeforeChange();
    otak::gameSettings.openingRule = 0;
    StartGame(false);
}

void TForm1::RimbulAsliClick(QObject*) {
    SettleBeforeChange();
    otak::gameSettings.openingRule = 1;
    StartGame(false);
}

void TForm1::mainSorongButtonClick(QObject*) {
    // During the demo the buttons show the mode the demo chose; a click of the player's is
    // undone. Selecting a button here raises this handler again, which then changes nothing.
    if (demoRunning) {
        if (otak::gameSettings.kasJump == 0) {
            mainSorongButton->setChecked(true);
        } else {
            mainLompatButton->setChecked(true);
        }
    }
    const int kasJump = mainSorongButton->isChecked() ? 0 : 1;
    if (kasJump == otak::gameSettings.kasJump) return;
    // The computer's opening, chosen or being chosen for the other mode, is chosen again.
    const bool computersTurn = SettleBeforeChange();
    otak::gameSettings.kasJump = kasJump;
    if (computersTurn) HandOffTurn();
}

void TForm1::corakListBoxClick(QObject*) {
    if (demoRunning) corakListBox->setItemIndex(corakIndex);
    const int selected = corakListBox->itemIndex();
    corakIndex = selected >= 0 ? selected : 0;
    StartGame(false);
}
