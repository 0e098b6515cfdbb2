#include "platform/displayguard.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace plat {

namespace {

// A message of Qt's kept with its context, to be passed on later.
struct HeldMessage {
    QtMsgType type;
    QByteArray category, file, function;
    int line;
    QString text;
};

struct GuardState {
    std::mutex mutex;
    QtMessageHandler previous = nullptr;
    QByteArray program;
    std::vector<HeldMessage> held;
};

GuardState& guardState() {
    static GuardState state;
    return state;
}

QString oneLine(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text.simplified();
}

// Why the start failed, in Qt's words: what its platform code said first (the connection that
// failed, the plugin it did not find), else the first line of its final message.
QString failureReason(const std::vector<HeldMessage>& held, const QString& fatal) {
    for (const HeldMessage& message : held) {
        if (message.category.startsWith("qt.qpa")) return oneLine(message.text);
    }
    return oneLine(fatal.section(QLatin1Char('\n'), 0, 0));
}

void holdOrStop(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    GuardState& state = guardState();
    const std::lock_guard lock(state.mutex);
    if (type != QtFatalMsg) {
        state.held.push_back({type, context.category, context.file, context.function, context.line, text});
        return;
    }
    const QString reason = failureReason(state.held, text);
    const QByteArray line = state.program + ": no usable display (" + reason.toLocal8Bit() +
                            "): set DISPLAY (or WAYLAND_DISPLAY), or run under xvfb-run\n";
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    // Nothing of the half-made application object may run any more.
    std::_Exit(2);
}

}  // namespace

DisplayGuard::DisplayGuard(const char* program) {
    GuardState& state = guardState();
    const std::lock_guard lock(state.mutex);
    state.program = program;
    state.held.clear();
    state.previous = qInstallMessageHandler(&holdOrStop);
}

DisplayGuard::~DisplayGuard() {
    GuardState& state = guardState();
    std::vector<HeldMessage> held;
    QtMessageHandler previous = nullptr;
    {
        const std::lock_guard lock(state.mutex);
        qInstallMessageHandler(state.previous);
        previous = state.previous;
        held.swap(state.held);
    }
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file.isNull() ? nullptr : message.file.constData(), message.line,
                                         message.function.isNull() ? nullptr : message.function.constData(),
                                         message.category.isNull() ? nullptr : message.category.constData());
        if (previous) previous(message.type, context, message.text);
    }
}

}  // namespace plat
