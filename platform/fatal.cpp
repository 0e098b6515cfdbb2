// FatalError for the game window: the user sees why the program stops, and the process ends
// with a failure status so that whoever started it can tell it did not end normally.
//
// The computer thinks on a thread of its own, and the search can meet an impossible state
// there; the message box belongs to the window's thread, so such a thread hands the message
// over and waits for the end. Should the window's thread not take it up (it is waiting for
// that very search), the message goes to the standard error and the process ends all the same.
#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/position.h"
#include "platform/dialogs.h"

namespace otak {

namespace {

[[noreturn]] void showAndEnd(const QString& text) {
    plat::beforeFatalEnd();
    plat::beep();
    plat::showErrorBox(text);
    std::_Exit(3);
}

}  // namespace

void FatalError(const char* message) {
    const QString text = QStringLiteral("I am dead! ") + QString::fromLatin1(message);
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) showAndEnd(text);

    static std::atomic<bool> taken{false};
    QMetaObject::invokeMethod(
        application,
        [text] {
            taken = true;
            showAndEnd(text);
        },
        Qt::QueuedConnection);
    for (int waited = 0; waited < 100 && !taken; ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!taken) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        std::_Exit(3);
    }
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace otak
