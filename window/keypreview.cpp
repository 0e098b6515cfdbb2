// The window's watch over events on their way to its controls.
//
// The keyboard preview: every key typed anywhere in the main window reaches FormKeyPress as a
// character before the control with the focus sees it, and the control then gets it all the
// same, except for the keys that copy: Ctrl+C, Ctrl+D and Ctrl+E are the author's copies of
// the board, and no control may put anything else on the clipboard with them (the pattern
// list would copy its pattern's name). Ctrl with a letter is the letter's control code
// (Ctrl+A is 1), whatever text the keyboard layout gives it; keys that type nothing are not
// previewed.
//
// Whatever takes the pointer away from the board, a box shown over the window, a menu
// opened, another window made active, first puts a piece the player holds back in its cell:
// the button's release would never reach the board.
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

#include "window/gui.h"

namespace {

constexpr char kCtrlC = 3;
constexpr char kCtrlD = 4;
constexpr char kCtrlE = 5;

bool typedCharacter(const QKeyEvent& event, char& key) {
    const Qt::KeyboardModifiers held = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held == Qt::ControlModifier && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
        key = static_cast<char>(event.key() - Qt::Key_A + 1);
        return true;
    }
    const QString text = event.text();
    if (text.size() != 1 || text.at(0).unicode() > 0xff) return false;
    key = static_cast<char>(text.at(0).unicode());
    return true;
}

// A key with which a control would replace what the clipboard holds.
bool copyingKey(const QKeyEvent& event) {
    return event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Cut);
}

}  // namespace

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyRelease:
        previewedKey = nullptr;
        break;
    case QEvent::KeyPress: {
        if (!watched->isWidgetType()) break;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != this) break;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        // A press that its control ignored goes on to the control's parents, the same event
        // each time.
        const bool passedOn = event == previewedKey && previewedReceiver && widget != previewedReceiver &&
                              widget->isAncestorOf(previewedReceiver);
        previewedKey = event;
        previewedReceiver = widget;
        char key = 0;
        const bool typed = typedCharacter(*keyEvent, key);
        if (!passedOn && typed) FormKeyPress(widget, key);
        if (copyingKey(*keyEvent) || (typed && (key == kCtrlC || key == kCtrlD || key == kCtrlE))) return true;
        if (widget == BoardDisplay && BoardKeyPress(*keyEvent)) return true;
        break;
    }
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
        if (watched == this) SettleForBox();
        break;
    case QEvent::Show:
        if (qobject_cast<QMenu*>(watched)) SettleForBox();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::SettleForBox() { Show(game.settleHand()); }
