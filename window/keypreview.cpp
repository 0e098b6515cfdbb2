// The window's keyboard preview: every key typed anywhere in the main window reaches
// FormKeyPress as a character before the control with the focus sees it, and the control
// then gets it all the same. Ctrl with a letter is the letter's control code (Ctrl+A is 1),
// whatever text the keyboard layout gives it; keys that type nothing are not previewed.
#include <QApplication>
#include <QKeyEvent>

#include "window/gui.h"

namespace {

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

}  // namespace

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        previewedKey = nullptr;
    } else if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() == this) {
            // A press that its control ignored goes on to the control's parents, the same
            // event each time.
            const bool passedOn = event == previewedKey && previewedReceiver && widget != previewedReceiver &&
                                  widget->isAncestorOf(previewedReceiver);
            previewedKey = event;
            previewedReceiver = widget;
            char key = 0;
            if (!passedOn && typedCharacter(*static_cast<QKeyEvent*>(event), key)) FormKeyPress(widget, key);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
