// Main-menu items as the window definitions describe them: a caption ("-" is a separator),
// a click handler that receives its item, a check mark that only the program sets (a click
// does not tick an item by itself), radio items grouped by a group number within one
// submenu, a shortcut, a help context and a free integer tag. Items can be added at run time.
//
// Captions may come from outside (theme names): a caption is shown as it stands (an ampersand
// marks no mnemonic), one too wide is shortened in the menu with the whole of it as the tool
// tip, and a submenu longer than the screen scrolls, so that every menu stays on the screen.
// A separator is drawn as a line alone. The program gives an item its mnemonic letter apart
// from the caption, so that the caption stays the text it was given.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

#include "platform/controls.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace plat {

class MenuItem : public QObject {
    Q_OBJECT
public:
    explicit MenuItem(const QString& caption, QObject* owner = nullptr);

    // The caption in full, as given.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    bool checked() const { return checked_; }
    // Ticking a radio item clears the other radio items of its group in the same submenu.
    void setChecked(bool checked);
    bool radioItem() const { return radioItem_; }
    void setRadioItem(bool radio, int groupIndex = 0);

    bool enabled() const;
    void setEnabled(bool enabled);

    void setShortcut(const QKeySequence& shortcut);
    QKeySequence shortcut() const;
    // The character of the caption at `index` is underlined and chooses the item from the
    // keyboard; -1 for none. None either while the caption is shown shortened.
    void setMnemonicAt(int index);
    int helpContext() const { return helpContext_; }
    void setHelpContext(int context) { helpContext_ = context; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    Handler onClick;
    // Runs the click handler with this item as the sender, as a click of the user's does.
    void click();

    // Submenu: items in order.
    void add(MenuItem* item);
    // The same at `index` (0 for the first), before the item that stood there; at the end
    // from count() on.
    void insert(int index, MenuItem* item);
    int count() const { return int(items_.size()); }
    MenuItem* item(int index) const { return items_.at(index); }
    int indexOf(const MenuItem* item) const;
    MenuItem* parentItem() const { return parent_; }

    QAction* action() const { return action_; }
    // The popup of a submenu item (made when its first item is added), else nullptr.
    QMenu* menu() const { return menu_; }

private:
    void showCaption();
    void syncChecks();
    QActionGroup* groupFor(int groupIndex);
    void watchForHelp(QMenu* menu);
    bool eventFilter(QObject* watched, QEvent* event) override;
    int nearestHelpContext() const;

    QString caption_;
    int mnemonicAt_ = -1;
    QAction* action_;
    QMenu* menu_ = nullptr;
    MenuItem* parent_ = nullptr;
    std::vector<MenuItem*> items_;
    std::vector<std::pair<int, QActionGroup*>> groups_;
    bool checked_ = false;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    int helpContext_ = 0;
    int tag_ = 0;

    friend class MainMenu;
};

// The window's main menu: its top-level items stand in the menu bar.
class MainMenu : public QObject {
    Q_OBJECT
public:
    explicit MainMenu(QMenuBar* bar);
    void add(MenuItem* item);
    int count() const { return int(items_.size()); }
    MenuItem* item(int index) const { return items_.at(index); }
    QMenuBar* bar() const { return bar_; }

private:
    QMenuBar* bar_;
    std::vector<MenuItem*> items_;
};

}  // namespace plat
