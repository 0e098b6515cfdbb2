// The board's column and row numbers from the main window's side: the item that shows and
// hides them, at the end of the Theme menu, since like the themes it changes how the board is
// drawn and nothing of the game; shown from the first start, and as the player left them
// after that.
#include "window/gui.h"

void TForm1::SetUpBoardNumbers() {
    NomborMenu = new plat::MenuItem(QString(), this);
    NomborMenu->setObjectName("NomborMenu");
    // Letters no other item of the menu has.
    Caption(NomborMenu, "Tunjuk &Nombor Lorong dan Baris", "Show Column and Row &Numbers");
    NomborMenu->onClick = [this](QObject* sender) { NomborMenuClick(sender); };
    NewTheme->add(new plat::MenuItem("-", this));
    NewTheme->add(NomborMenu);
    ShowBoardNumbers(preferences.showCoordinates);
}

void TForm1::NomborMenuClick(QObject*) { ShowBoardNumbers(!NomborMenu->checked()); }

void TForm1::ShowBoardNumbers(bool shown) {
    NomborMenu->setChecked(shown);
    boardView.setNumbersShown(shown);
    BoardDisplayPaint(nullptr);
    Remember([shown](prefs::Preferences& p) { p.showCoordinates = shown; });
}
