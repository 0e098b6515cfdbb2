// Starting games and the controls that shape a game before its first move: the opponent
// menu, "Main Lagi", the computer-moves-first button, the opening rule, the kas-selection
// mode and the pattern list. The game settles what is in flight before it changes.
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "window/gui.h"

QString TForm1::ComputerName() const { return QString::fromLatin1(session::personaName(game.opponentLevel())); }

void TForm1::StartGame(bool resetScores) { Show(game.startGame(resetScores)); }

void TForm1::ShowNewGame() {
    // A new game is no file's until it is kept (an opened game names its file after this).
    gameFilePath.clear();
    ShowTitle();
    patternIconPaint(nullptr);

    scorePanel->hide();
    modePanel->show();
    SintakNote->setText(QString());

    if (game.demoRunning()) {
        // The list shows the demo's pattern, whatever was clicked.
        corakListBox->setItemIndex(game.corakIndex());
        computerCard->setTitle(QString());
        humanCard->setTitle(QString());
        computerPlayButton->hide();
        sintakButton->hide();
    } else if (game.twoPlayers()) {
        computerCard->setTitle(Say("Pemain atas", "Top player"));
        humanCard->setTitle(Say("Pemain bawah", "Bottom player"));
        computerPlayButton->setText(Say("Pemain atas, Main Tah Dulu", "Top player, You Move First"));
        computerPlayButton->show();
        sintakButton->show();
    } else {
        computerCard->setTitle(ComputerName());
        humanCard->setTitle(Say("Jalama", "Human"));
        computerPlayButton->setText(ComputerName() + Say(", Main Tah Dulu", ", You Move First"));
        computerPlayButton->show();
        sintakButton->show();
    }

    mainSorongButtonClick(nullptr);
}

// Choosing an opponent ends a running demo and starts the score from zero.
void TForm1::ChooseOpponent(int level) {
    ShowNewGameShortcut(level);
    Show(game.chooseOpponent(level));
}

void TForm1::CakoiClick(QObject*) { ChooseOpponent(0); }
void TForm1::NoviceClick(QObject*) { ChooseOpponent(1); }
void TForm1::MasterClick(QObject*) { ChooseOpponent(2); }
void TForm1::GrandMasterClick(QObject*) { ChooseOpponent(3); }

void TForm1::mainLagiButtonClick(QObject*) { Show(game.playAgain()); }

void TForm1::computerPlayButtonClick(QObject*) { Show(game.computerFirst()); }

void TForm1::RimbulEmasClick(QObject*) { Show(game.setOpeningRule(0)); }

void TForm1::RimbulAsliClick(QObject*) { Show(game.setOpeningRule(1)); }

void TForm1::mainSorongButtonClick(QObject*) {
    // During the demo the buttons show the mode the demo chose; a click of the player's is
    // undone. Selecting a button here raises this handler again, which then changes nothing.
    if (game.demoRunning()) {
        if (game.rules().kasJump == 0) {
            mainSorongButton->setChecked(true);
        } else {
            mainLompatButton->setChecked(true);
        }
    }
    Show(game.setKasJump(mainSorongButton->isChecked() ? 0 : 1));
}

void TForm1::PetunjukMenuClick(QObject*) { Show(game.askHint()); }

void TForm1::DuaPemainMenuClick(QObject*) {
    ShowNewGameShortcut(-1);
    Show(game.startTwoPlayers());
}

void TForm1::corakListBoxClick(QObject*) { Show(game.choosePattern(corakListBox->itemIndex())); }
