// The interface's two languages. The windows are designed in Malay; choosing English at
// start-up replaces the fixed captions once, and every text composed later picks its
// language from `melayu` at the moment it is set.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "window/gui.h"

QString TForm1::Say(const char* malay, const char* english) const {
    return QString::fromLatin1(melayu ? malay : english);
}

void TForm1::ApplyEnglishCaptions() {
    NewGame->setCaption("New Game");
    Cakoi->setCaption("Against Cakoi");
    Novice->setCaption("Against Ambuyat");
    Master->setCaption("Against Belacan");
    GrandMaster->setCaption("Against Cincaluk");
    DemoGame->setCaption("Demo");
    DuaPemainMenu->setCaption("Two Players");
    PetunjukMenu->setCaption("Hint");
    NewTheme->setCaption("Theme");
    BoardTheme->setCaption("Board and Pieces");
    PieceTheme->setCaption("Pieces");
    HelpMenu->setCaption("Help");
    JumpaCikgu->setCaption("Guided Play");
    PerihalMenu->setCaption("About");
    PenyumbangMenu->setCaption("Credit");
    ReadPDF->setCaption("How To Play");
    GerakAwalBox->setTitle("First Move");
    RimbulAsli->setText("Original Rimbul");
    pilihKasKad->setTitle("Kas Selection");
    mainSorongButton->setText("Sliding Play");
    mainLompatButton->setText("Jumping Play");
    CorakLabel->setText("Pattern");
    CorakLabel->adjustSize();
    gameCard->setTitle("This Round");
    sintakButton->setText("Undo");
    mainLagiButton->setText("Play Again");
}
