/*
 * Routes both kinds of box through showBox, which calls the hook if one is set and otherwise runs
 * a modal box that blocks its caller until dismissed.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace plat {

namespace {

BoxHook& boxHook() {
    // A function-local static is built on first use, so the hook is ready even if set during
    // static initialisation.
    static BoxHook hook;
    return hook;
}

QString applicationTitle() {
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Rimbul") : name;
}

void showBox(BoxKind kind, const QString& text) {
    if (boxHook()) {
        boxHook()(kind, text);
        return;
    }
    QMessageBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon, applicationTitle(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    // Texts carry names from outside (pictures, folders, commands): never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void showMessage(const QString& text) { showBox(BoxKind::Message, text); }

void showErrorBox(const QString& text) { showBox(BoxKind::Error, text); }

void beep() { QApplication::beep(); }

void setBoxHook(BoxHook hook) { boxHook() = std::move(hook); }

}  // namespace plat
