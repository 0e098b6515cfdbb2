// "Show Possible Moves": the item that marks on the board the moves the engine lists for the
// player (window/movehelp.h), remembered between starts and off until ticked. It stands at the
// end of the Help menu: like Guided Play and the hint there it helps the player find a move,
// and changes nothing of the game or of how the board is drawn otherwise.
#include "window/gui.h"

void TForm1::SetUpPossibleMoves() {
    GerakBolehMenu = new plat::MenuItem(QString(), this);
    GerakBolehMenu->setObjectName("GerakBolehMenu");
    // "&Gerak", "&Show": letters no other item of the menu has.
    Caption(GerakBolehMenu, "Tunjuk &Gerak Yang Boleh", "&Show Possible Moves");
    GerakBolehMenu->onClick = [this](QObject* sender) { GerakBolehMenuClick(sender); };
    HelpMenu->add(GerakBolehMenu);
    ShowPossibleMoves(preferences.showPossibleMoves);
}

void TForm1::ShowPossibleMoves(bool shown) {
    GerakBolehMenu->setChecked(shown);
    boardView.setPossibleMovesShown(shown);
    BoardDisplayPaint(nullptr);
    Remember([shown](prefs::Preferences& p) { p.showPossibleMoves = shown; });
}

void TForm1::GerakBolehMenuClick(QObject*) { ShowPossibleMoves(!GerakBolehMenu->checked()); }
