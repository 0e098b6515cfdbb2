// A screen reader names a control by its own words, or failing those by its accessible name.
// The pattern list, its picture and the trace have no words of their own; the buttons beside
// the board keep their captions (the teacher quotes them), so their Alt keys are shortcuts
// rather than marked letters, and a click still leaves the focus where it was (keyboard.cpp)
// while Tab now stops on them.
#include "window/accessnames.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "window/gui.h"

void nameWindowControls(TForm1& form) {
    form.CorakLabel->setBuddy(form.corakListBox);
    for (plat::Button* button : {form.computerPlayButton, form.mainLagiButton}) button->setFocusPolicy(Qt::TabFocus);
    form.FollowLanguage([&form] {
        form.corakListBox->setAccessibleName(form.Say("Corak", "Pattern"));
        form.patternIcon->setAccessibleName(form.Say("Gambar corak", "Pattern picture"));
        form.Memo->setAccessibleName(form.Say("Fikiran komputer", "Computer's thinking"));
        // A letter of its caption that no menu of the bar and no other control uses in that
        // language (the bar: M, R, B in Malay; N, T, H in English); "You Move First" takes
        // its own with every caption (games.cpp).
        form.mainLagiButton->setShortcut(form.Melayu() ? Qt::ALT | Qt::Key_L : Qt::ALT | Qt::Key_P);
    });
}
