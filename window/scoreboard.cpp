// The running score on the score panel, and undo.
#include <QGroupBox>
#include <QLabel>

#include "window/gui.h"

// Undo below takes the same path: the game makes the change, and what it returns goes to Show.
void TForm1::UpdateScoreboard() { Show(game.refreshScore()); }

// Writes the game's present numbers into the panel and changes nothing in the game. Wins and total
// captures come from the scoreboard, the current round's captures from the position.
void TForm1::ShowScore() {
    const session::Scoreboard& score = game.scoreboard();
    const otak::BoardState& position = game.position();
    computerWin->setText(Say("Menang: ", "Win: ") + QString::number(score.computerWins));
    humanWin->setText(Say("Menang: ", "Win: ") + QString::number(score.humanWins));
    computerTotalEat->setText(Say("Jumlah Makan: ", "Total Capture: ") + QString::number(score.computerTotal));
    humanTotalEat->setText(Say("Jumlah Makan: ", "Total Capture: ") + QString::number(score.humanTotal));
    gameResult->setText(QString::number(position[otak::captured + 0]) + " - " +
                        QString::number(position[otak::captured + 1]));
    // Both cards say "Win: 0": read out of their card, each must say whose it is.
    const QString counts[] = {QString::number(score.computerWins), QString::number(score.computerTotal),
                              QString::number(score.humanWins), QString::number(score.humanTotal)};
    for (int side = 0; side < 2; ++side) {
        // The counts lie in pairs, wins and then total, the top side first: side 1 reads entries 2
        // and 3.
        const QString& wins = counts[2 * side];
        const QString& total = counts[2 * side + 1];
        // Outside the demo the card's own title names the side. An accessible name is read in
        // place of the label's text, so the number is put into it too: 3 wins under a title T
        // become "T's wins: 3", and in the demo the side stands before the colon.
        QString who = (side == 0 ? computerCard : humanCard)->title();
        QString where;
        if (game.demoRunning()) {
            // The persona plays both sides: the side comes after the count's name.
            who = QString::fromLatin1(session::personaName(game.level()));
            where = side == 0 ? Say(", sebelah atas", ", top side") : Say(", sebelah bawah", ", bottom side");
        }
        (side == 0 ? computerWin : humanWin)
            ->setAccessibleName(melayu ? "Menang " + who + where + ": " + wins : who + "'s wins" + where + ": " + wins);
        (side == 0 ? computerTotalEat : humanTotalEat)
            ->setAccessibleName(melayu ? "Jumlah makan " + who + where + ": " + total
                                       : who + "'s total capture" + where + ": " + total);
    }
    // Reads back the label's text, so it must come after the setText above.
    gameResult->setAccessibleName(Say("Permainan sekarang: ", "This round: ") + gameResult->text());
    // Unlike update(), repaint() draws at once, so the new numbers show without waiting for the
    // event loop.
    scorePanel->repaint();
}

void TForm1::sintakButtonClick(QObject*) { Show(game.undo()); }
