/*
 * Turns gestures given in a widget's coordinates into QTest events for its top-level window. A
 * press, a click or a key is first checked against the open menus, and one that would choose a
 * forbidden item ends in refuse, which sends Escape instead. What passes is written in the journal
 * and only then sent, because the event may open a menu or box whose own loop runs further
 * gestures before the call returns.
 */
#include "tools/monkey-window/hands.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace monkey {

namespace {

// The action of an open menu under the screen's point `global`: the menus open stand above
// the windows, and take the pointer wherever they are.
const QAction* openMenuActionAt(QPoint global) {
    if (!QApplication::activePopupWidget()) return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(window);
        // A submenu is a top-level window of its own, so all the open menus are tried, not just
        // the active one.
        if (!menu || !menu->isVisible() || !menu->geometry().contains(global)) continue;
        if (const QAction* action = menu->actionAt(menu->mapFromGlobal(global))) return action;
    }
    return nullptr;
}

}  // namespace

// The point goes through screen coordinates because the menu over it is usually another window
// than the widget's. With no test set, nothing is forbidden.
const QAction* Hands::pointedForbidden(QWidget* widget, QPoint at) const {
    if (!forbidden_ || !widget) return nullptr;
    const QAction* action = openMenuActionAt(widget->mapToGlobal(at));
    return action && forbidden_(action) ? action : nullptr;
}

const QAction* Hands::keyedForbidden(int key) const {
    // An open menu takes every key, whichever window it is sent to.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A popup that is not a menu gives null here, and its keys pass unchecked.
    if (!forbidden_ || !menu) return nullptr;
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Select) {
        const QAction* active = menu->activeAction();
        return active && forbidden_(active) ? active : nullptr;
    }
    // A letter chooses the item whose mnemonic it is.
    for (const QAction* action : menu->actions()) {
        // For "&Quit" this is Alt+Q; key() drops the Alt, leaving Q to compare with the plain key.
        // A text without a mnemonic gives an empty sequence, which has no first entry to read.
        const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
        if (!mnemonic.isEmpty() && int(mnemonic[0].key()) == key && forbidden_(action)) return action;
    }
    return nullptr;
}

void Hands::refuse(const char* gesture, const QAction* item) {
    ++refused_;
    // The item's text is read before Escape goes out, while the menu is still open. The 2 counts
    // Escape's press and release.
    journal_.note(std::string(gesture) + " would choose " + item->text().remove('&').toStdString() +
                      ": Escape into the menu instead",
                  2);
    if (QWidget* menu = QApplication::activePopupWidget()) QTest::keyClick(windowOf(menu), Qt::Key_Escape);
}

// Null also for a widget whose window has no native handle yet; the gestures then do nothing and
// leave no note.
QWindow* Hands::windowOf(QWidget* widget) { return widget ? widget->window()->windowHandle() : nullptr; }

std::string Hands::nameOf(const QWidget* widget) {
    if (!widget) return "nothing";
    const QString name = widget->objectName();
    return (name.isEmpty() ? QString(widget->metaObject()->className()) : name).toStdString();
}

QWidget* Hands::front(QWidget* fallback) {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* box = QApplication::activeModalWidget()) return box;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return fallback;
}

void Hands::note(const std::string& what) { journal_.note(what, 1); }

void Hands::noteAt(const char* gesture, QWidget* widget, QPoint at, int events, const QString& label) {
    journal_.note(std::string(gesture) + " " + nameOf(widget) + " (" + std::to_string(at.x()) + "," +
                      std::to_string(at.y()) + ")" + (label.isEmpty() ? "" : " on " + label.toStdString()),
                  events);
}

void Hands::press(QWidget* widget, QPoint at) {
    QWindow* window = windowOf(widget);
    if (!window) return;
    if (const QAction* item = pointedForbidden(widget, at)) {
        refuse("a press", item);
        return;
    }
    noteAt("press", widget, at, 1);
    // Set before the event is sent, so that a gesture run from inside it already finds the button
    // down.
    holding_ = true;
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(widget->window(), at));
}

void Hands::move(QWidget* widget, QPoint at) {
    QWindow* window = windowOf(widget);
    if (!window) return;
    noteAt(holding_ ? "move holding" : "move", widget, at, 1);
    // The event needs window coordinates: (3,4) in a widget placed at (10,20) is sent as (13,24).
    QTest::mouseMove(window, widget->mapTo(widget->window(), at));
}

void Hands::release(QWidget* widget, QPoint at) {
    QWindow* window = windowOf(widget);
    if (!window) return;
    noteAt("release", widget, at, 1);
    holding_ = false;
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(widget->window(), at));
}

void Hands::click(QWidget* widget, QPoint at, const QString& label) {
    QWindow* window = windowOf(widget);
    if (!window) return;
    if (const QAction* item = pointedForbidden(widget, at)) {
        refuse("a click", item);
        return;
    }
    noteAt("click", widget, at, 2, label);
    // A click ends with the button up, whatever an earlier press left.
    holding_ = false;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(widget->window(), at));
}

void Hands::key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    QWindow* window = windowOf(widget);
    if (!window) return;
    if (const QAction* item = keyedForbidden(key)) {
        refuse("a key", item);
        return;
    }
    const QString name = QKeySequence(QKeyCombination(modifiers, Qt::Key(key))).toString();
    // Serves the journal's wording only: the key goes to the window, and the focus there decides
    // who gets it.
    QWidget* focus = widget->window()->focusWidget();
    journal_.note("key " + name.toStdString() + " into " + nameOf(focus ? focus : widget->window()), 2);
    QTest::keyClick(window, Qt::Key(key), modifiers);
}

void Hands::keyToFront(QWidget* fallback, int key, Qt::KeyboardModifiers modifiers) {
    // The parameter `key` hides the method of that name, hence `this->`. With nothing in front and
    // a null fallback, no key is sent.
    this->key(front(fallback), key, modifiers);
}

}  // namespace monkey
