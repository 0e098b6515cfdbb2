// Starting games and the controls that shape a game before its first move: the opponent
// menu, "Main Lagi", the computer-moves-first button, the opening rule, the kas-selection
// mode and the pattern list.
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "gui.h"

void TForm1::StartGame(bool resetScores) {
    animPhase = 0;
    selectedMove = -1;
    dragged.heldCell = -1;
    if (resetScores) {
        computerWins = humanWins = computerTotal = humanTotal = 0;
    }
    savedComputerWins = computerWins;
    savedHumanWins = humanWins;
    savedComputerTotal = computerTotal;
    savedHumanTotal = humanTotal;

    const otak::Pattern& pattern = otak::patternTable[corakIndex];
    gameBoard = &otak::loadPattern(pattern);
    setWindowTitle("Rimbul Emas: " + QString::fromLatin1(pattern.name));

    BoardDisplayPaint(nullptr);
    patternIconPaint(nullptr);

    scorePanel->hide();
    modePanel->show();

    SintakNote->setText(QString());
    sintakCount = 0;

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
}

namespace {

struct Opponent {
    int level;
    const char* name;
};

constexpr Opponent kCakoi{0, "Cakoi"};
constexpr Opponent kAmbuyat{1, "Ambuyat"};
constexpr Opponent kBelacan{2, "Belacan"};
constexpr Opponent kCincaluk{3, "Cincaluk"};

}  // namespace

// Choosing an opponent ends a running demo and starts the score from zero.
static void chooseOpponent(TForm1& form, const Opponent& opponent) {
    otak::gameSettings.level = opponent.level;
    form.computerName = QString::fromLatin1(opponent.name);
    form.demoRunning = false;
    form.StartGame(true);
}

void TForm1::CakoiClick(QObject*) { chooseOpponent(*this, kCakoi); }
void TForm1::NoviceClick(QObject*) { chooseOpponent(*this, kAmbuyat); }
void TForm1::MasterClick(QObject*) { chooseOpponent(*this, kBelacan); }
void TForm1::GrandMasterClick(QObject*) { chooseOpponent(*this, kCincaluk); }

void TForm1::mainLagiButtonClick(QObject*) { StartGame(false); }

void TForm1::computerPlayButtonClick(QObject*) {
    UnmarkAll();
    (*gameBoard)[otak::sideToMove] = 0;
    HandOffTurn();
}

void TForm1::RimbulEmasClick(QObject*) {
    otak::gameSettings.openingRule = 0;
    StartGame(false);
}

void TForm1::RimbulAsliClick(QObject*) {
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
    otak::gameSettings.kasJump = mainSorongButton->isChecked() ? 0 : 1;
}

void TForm1::corakListBoxClick(QObject*) {
    if (demoRunning) corakListBox->setItemIndex(corakIndex);
    const int selected = corakListBox->itemIndex();
    corakIndex = selected >= 0 ? selected : 0;
    StartGame(false);
}
