#include "platform/dialogs.h"

#include <QApplication>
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

QString applicationTitle() {
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Rimbul") : name;
}

void showBox(BoxKind kind, const QString& text) {
    if (const BoxHook hook = boxHook()) {
        hook(kind, text);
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
