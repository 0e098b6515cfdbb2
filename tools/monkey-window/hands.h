// The monkey's hands: the pointer's left button and the keyboard. Every event goes to a window
// through the window system's own path (QTest's events for a QWindow: a modal box blocks
// them, an open menu takes them, the focus decides where keys go), in the window's own
// coordinates, and is written in the journal.
#pragma once

#include <QPoint>
#include <QString>

#include <functional>
#include <string>

#include "tools/monkey-window/journal.h"

class QAction;
class QWidget;
class QWindow;

namespace monkey {

class Hands {
public:
    explicit Hands(Journal& journal) : journal_(journal) {}

    // At a point of `widget`, in its own coordinates. Nothing when it has no window.
    void press(QWidget* widget, QPoint at);
    void move(QWidget* widget, QPoint at);  // with the button as it stands
    void release(QWidget* widget, QPoint at);
    // `label` names what is clicked when the widget's name does not (a menu's item).
    void click(QWidget* widget, QPoint at, const QString& label = QString());
    // A key pressed and released, into whatever has the keyboard in the window of `widget`.
    void key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A key into whatever a person's keyboard reaches now: an open menu, else a modal box,
    // else the active window, else `fallback`.
    void keyToFront(QWidget* fallback, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Something done through the window system that is no input event of ours (a window
    // made active, a window's close button), counted as one event.
    void note(const std::string& what);

    // The left button is down.
    bool holding() const { return holding_; }

    // Items of an open menu these hands never choose: a press or a click that would land on
    // one (one meant for the board, say, while a menu is open over it), or a key that would
    // choose one (Return on it, its mnemonic letter), closes the menu with Escape instead.
    void setForbidden(std::function<bool(const QAction*)> forbidden) { forbidden_ = std::move(forbidden); }
    // Gestures turned into Escape so far.
    int refused() const { return refused_; }

    static QWindow* windowOf(QWidget* widget);
    // What has the keyboard now, as keyToFront finds it.
    static QWidget* front(QWidget* fallback);
    // A widget as the journal names it.
    static std::string nameOf(const QWidget* widget);

private:
    void noteAt(const char* gesture, QWidget* widget, QPoint at, int events, const QString& label = QString());
    // The forbidden item a gesture would choose, or null.
    const QAction* pointedForbidden(QWidget* widget, QPoint at) const;
    const QAction* keyedForbidden(int key) const;
    // Escape into the open menu in place of a gesture that would choose `item`.
    void refuse(const char* gesture, const QAction* item);

    Journal& journal_;
    bool holding_ = false;
    std::function<bool(const QAction*)> forbidden_;
    int refused_ = 0;
};

}  // namespace monkey
