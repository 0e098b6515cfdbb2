#include "platform/dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <atomic>
#include <mutex>

namespace plat {

namespace {

// A test seam: set on the test's thread, taken under a lock wherever a box is shown.
struct HookState {
    std::mutex mutex;
    BoxHook hook;
};
HookState& hookState() {
    static HookState state;
    return state;
}

BoxHook boxHook() {
    HookState& state = hookState();
    const std::lock_guard lock(state.mutex);
    return state.hook;
}

// The game's own name, not the program file's, which Qt's display name falls back to.
QString applicationTitle() { return QStringLiteral("Rimbul"); }

void showBox(BoxKind kind, const QString& text) {
    if (const BoxHook hook = boxHook()) {
        hook(kind, text);
        return;
    }
    QMessageBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon, applicationTitle(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    // Texts carry names from outside (pictures, folders, commands): never read as markup.
    box.setTextFormat(Qt::PlainText);
    // The error icon is a picture a screen reader would name by nothing; its word in both
    // languages, since boxes come from places that know no interface language (a fatal error).
    if (auto* icon = box.findChild<QLabel*>("qt_msgboxex_icon_label")) icon->setAccessibleName("Ralat / Error");
    box.exec();
}

}  // namespace

void showMessage(const QString& text) { showBox(BoxKind::Message, text); }

void showErrorBox(const QString& text) { showBox(BoxKind::Error, text); }

void beep() { QApplication::beep(); }

namespace {
std::atomic<void (*)()> fatalEndHook{nullptr};
}  // namespace

void setBeforeFatalEnd(void (*hook)()) { fatalEndHook.store(hook); }

void beforeFatalEnd() {
    if (void (*hook)() = fatalEndHook.load()) hook();
}

void setBoxHook(BoxHook hook) {
    HookState& state = hookState();
    const std::lock_guard lock(state.mutex);
    state.hook = std::move(hook);
}

}  // namespace plat
