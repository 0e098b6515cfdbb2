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

    ShowPlayerNames();
    if (game.demoRunning()) {
        // The list shows the demo's pattern, whatever was clicked.
        corakListBox->setItemIndex(game.corakIndex());
        computerPlayButton->hide();
        sintakButton->hide();
    } else {
        computerPlayButton->show();
        sintakButton->show();
    }

    mainSorongButtonClick(nullptr);
}

void TForm1::ShowPlayerNames() {
    if (game.demoRunning()) {
        // The persona playing each side, named by its half as the status line names it.
        const QString persona = QString::fromLatin1(session::personaName(game.level()));
        computerCard->setTitle(persona + Say(", sebelah atas", ", top side"));
        humanCard->setTitle(persona + Say(", sebelah bawah", ", bottom side"));
    } else if (game.twoPlayers()) {
        computerCard->setTitle(Say("Pemain atas", "Top player"));
        humanCard->setTitle(Say("Pemain bawah", "Bottom player"));
        computerPlayButton->setText(Say("Pemain atas, Main Tah Dulu", "Top player, You Move First"));
    } else {
        computerCard->setTitle(ComputerName());
        humanCard->setTitle(Say("Jalama", "Human"));
        computerPlayButton->setText(ComputerName() + Say(", Main Tah Dulu", ", You Move First"));
    }
    // A caption set anew takes the button's Alt key away: a letter of its own in each
    // language, which neither the menu bar (M, R, B; N, T, H) nor Play Again uses.
    computerPlayButton->setShortcut(melayu ? Qt::ALT | Qt::Key_D : Qt::ALT | Qt::Key_F);
    // The score labels' accessible names say whose count each is.
    ShowScore();
}

// Choosing an opponent ends a running demo and starts the score from zero.
void TForm1::ChooseOpponent(int level) {
    if (!MayChooseOpponent(level)) return;
    Remember([level](prefs::Preferences& p) { p.opponent = level; });
    ShowNewGameShortcut(level);
    Show(game.chooseOpponent(level));
}

void TForm1::CakoiClick(QObject*) { ChooseOpponent(0); }
void TForm1::NoviceClick(QObject*) { ChooseOpponent(1); }
void TForm1::MasterClick(QObject*) { ChooseOpponent(2); }
void TForm1::GrandMasterClick(QObject*) { ChooseOpponent(3); }

void TForm1::mainLagiButtonClick(QObject*) { Show(game.playAgain()); }

void TForm1::computerPlayButtonClick(QObject*) { Show(game.computerFirst()); }

void TForm1::RimbulEmasClick(QObject*) {
    Remember([](prefs::Preferences& p) { p.openingRule = 0; });
    Show(game.setOpeningRule(0));
}

void TForm1::RimbulAsliClick(QObject*) {
    Remember([](prefs::Preferences& p) { p.openingRule = 1; });
    Show(game.setOpeningRule(1));
}

void TForm1::mainSorongButtonClick(QObject* Sender) {
    // The player's click is remembered; the demo's own mode, and the buttons set again for a
    // new game (no sender), are not.
    if (Sender && !game.demoRunning()) {
        Remember([this](prefs::Preferences& p) { p.kasJump = mainSorongButton->isChecked() ? 0 : 1; });
    }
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
    if (!MayChooseOpponent(-1)) return;
    Remember([](prefs::Preferences& p) { p.opponent = prefs::kTwoPlayers; });
    ShowNewGameShortcut(-1);
    Show(game.startTwoPlayers());
}

void TForm1::corakListBoxClick(QObject*) {
    // During the demo the list starts the demo's own pattern again: no choice of the player's.
    if (!game.demoRunning()) Remember([this](prefs::Preferences& p) { p.pattern = corakListBox->itemIndex(); });
    Show(game.choosePattern(corakListBox->itemIndex()));
}
