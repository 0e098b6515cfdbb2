// The keyboard as a desktop player expects it: mnemonic letters on every menu in the
// interface language; shortcuts shown in the menus, Ctrl+N for a new game against the
// current opponent (on the New Game item at the menu's top), Ctrl+Z for undo and Ctrl+Q for
// quitting (items of their own at the end of the New Game menu), F1 for the about box; and
// the buttons beside the board, which a click leaves without the keyboard's focus, so that a
// key typed afterwards never plays or undoes anything by accident.
//
// A shortcut does exactly what its item does, at every moment: while the computer thinks or
// plays its move too, Ctrl+N and Ctrl+Z end its turn as the item and the undo button do, and
// Ctrl+Q quits (asking first while a game is under way, as the item does).
#include <QEvent>

#include <array>
#include <functional>
#include <utility>

#include "window/gui.h"

namespace {

// Tells whenever one of the watched widgets is shown or hidden.
class VisibilityWatch : public QObject {
public:
    VisibilityWatch(QObject* owner, std::initializer_list<QWidget*> watched, std::function<void()> changed)
        : QObject(owner), changed_(std::move(changed)) {
        for (QWidget* widget : watched) widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) changed_();
        return false;
    }

private:
    std::function<void()> changed_;
};

// A caption with its mnemonic marked by an ampersand, in each language.
struct Mnemonic {
    plat::MenuItem* item;
    const char* malay;
    const char* english;
};

}  // namespace

void TForm1::SetUpKeyboard() {
    // A click on these leaves the focus where it was.
    for (plat::Button* button : {sintakButton, mainLagiButton, computerPlayButton}) button->setFocusPolicy(Qt::NoFocus);

    SintakMenu = new plat::MenuItem(Say("Sintak", "Undo"), this);
    SintakMenu->setObjectName("SintakMenu");
    SintakMenu->onClick = [this](QObject*) {
        if (UndoAvailable()) sintakButton->click();
    };
    KeluarMenu = new plat::MenuItem(Say("Keluar", "Quit"), this);
    KeluarMenu->setObjectName("KeluarMenu");
    KeluarMenu->onClick = [this](QObject*) { close(); };
    NewGame->add(new plat::MenuItem("-", this));
    NewGame->add(SintakMenu);
    NewGame->add(new plat::MenuItem("-", this));
    NewGame->add(KeluarMenu);
    SintakMenu->setShortcut(Qt::CTRL | Qt::Key_Z);
    KeluarMenu->setShortcut(Qt::CTRL | Qt::Key_Q);

    // The undo item is there exactly when the undo button is: from the game's first capture
    // on, outside the demo.
    new VisibilityWatch(this, {scorePanel, sintakButton}, [this] { SintakMenu->setEnabled(UndoAvailable()); });
    SintakMenu->setEnabled(UndoAvailable());

    // The shortcuts work wherever the focus is in this window, menus closed.
    for (plat::MenuItem* item : {Cakoi, Novice, Master, GrandMaster, DuaPemainMenu, SintakMenu, KeluarMenu}) {
        addAction(item->action());
    }

    const Mnemonic mnemonics[] = {
        {NewGame, "&Main Baru", "&New Game"},
        {Cakoi, "Lawan &Cakoi", "Against &Cakoi"},
        {Novice, "Lawan &Ambuyat", "Against &Ambuyat"},
        {Master, "Lawan &Belacan", "Against &Belacan"},
        {GrandMaster, "Lawan C&incaluk", "Against C&incaluk"},
        {DemoGame, "A&la", "&Demo"},
        {DuaPemainMenu, "&Dua Pemain", "T&wo Players"},
        {SintakMenu, "&Sintak", "&Undo"},
        {KeluarMenu, "&Keluar", "&Quit"},
        {NewTheme, "&Reka Bentuk", "&Theme"},
        {BoardTheme, "&Papan dan Buah", "&Board and Pieces"},
        {PieceTheme, "&Buah", "&Pieces"},
        {HelpMenu, "&Bantu", "&Help"},
        {JumpaCikgu, "&Tunjuk Ajar Semasa Main", "&Guided Play"},
        {PetunjukMenu, "Petunj&uk", "H&int"},
        {ReadPDF, "&Cara Main", "&How To Play"},
        {PenyumbangMenu, "&Penyumbang", "&Credit"},
        {PerihalMenu, "Pe&rihal", "&About"},
    };
    for (const Mnemonic& m : mnemonics) {
        QString marked = Say(m.malay, m.english);
        const int at = int(marked.indexOf('&'));
        // Only on the caption it was written for.
        if (marked.remove(at, 1) == m.item->caption()) m.item->setMnemonicAt(at);
    }
    // The board's points for a screen reader, which the arrows walk.
    SetUpBoardAccess();
}

bool TForm1::UndoAvailable() const { return !scorePanel->isHidden() && !sintakButton->isHidden(); }

void TForm1::ShowNewGameShortcut(int level) {
    // Ctrl+N stays on the New Game item, which names the opponent (asking.cpp); the
    // opponents' own items have no shortcut.
    ShowNewGameItem(level);
}
