/*
 * Carries out mouse and keyboard gestures on a widget and writes each to the journal with the
 * number of events it stands for. Gestures go to the native window that holds the widget, as real
 * input does, and Qt finds the receiver from there. One flag, shared by the mouse methods,
 * remembers whether the button is held.
 */
#include "tools/monkey-window/hands.h"

#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace monkey {

// Null for no widget, and for a window that has no native handle yet; the gestures then do nothing
// and leave no note.
QWindow* Hands::windowOf(QWidget* widget) { return widget ? widget->window()->windowHandle() : nullptr; }

std::string Hands::nameOf(const QWidget* widget) {
    if (!widget) return "nothing";
    const QString name = widget->objectName();
    return (name.isEmpty() ? QString(widget->metaObject()->className()) : name).toStdString();
}

// A popup comes before a modal box and a modal box before the active window, since that is the
// order in which they take the input.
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

// The note and the flag come before the event, because its handler may run a loop of its own
// before the call returns.
void Hands::press(QWidget* widget, QPoint at) {
    QWindow* window = windowOf(widget);
    if (!window) return;
    noteAt("press", widget, at, 1);
    holding_ = true;
    // The point is given in the widget's coordinates but the window wants its own: for a widget at
    // (10,40), the point (5,5) becomes (15,45).
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(widget->window(), at));
}

void Hands::move(QWidget* widget, QPoint at) {
    QWindow* window = windowOf(widget);
    if (!window) return;
    noteAt(holding_ ? "move holding" : "move", widget, at, 1);
    QTest::mouseMove(window, widget->mapTo(widget->window(), at));
}

void Hands::release(QWidget* widget, QPoint at) {
    QWindow* window = windowOf(widget);
    if (!window) return;
    noteAt("release", widget, at, 1);
    holding_ = false;
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(widget->window(), at));
}

// Stands for two events, press and release, and leaves the button up whatever was held before.
void Hands::click(QWidget* widget, QPoint at, const QString& label) {
    QWindow* window = windowOf(widget);
    if (!window) return;
    noteAt("click", widget, at, 2, label);
    holding_ = false;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(widget->window(), at));
}

void Hands::key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    QWindow* window = windowOf(widget);
    if (!window) return;
    const QString name = QKeySequence(QKeyCombination(modifiers, Qt::Key(key))).toString();
    // The key goes to the window, which hands it to its focus widget, so the journal names that
    // one, or the window when nothing has the focus.
    QWidget* focus = widget->window()->focusWidget();
    journal_.note("key " + name.toStdString() + " into " + nameOf(focus ? focus : widget->window()), 2);
    QTest::keyClick(window, Qt::Key(key), modifiers);
}

void Hands::keyToFront(QWidget* fallback, int key, Qt::KeyboardModifiers modifiers) {
    // The parameter hides the method of the same name, hence this->.
    this->key(front(fallback), key, modifiers);
}

}  // namespace monkey
