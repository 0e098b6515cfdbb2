#include "platform/application.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "engine/clock.h"

namespace plat {

Application& Application::instance() {
    static Application* app = new Application;  // lives as long as the process
    return *app;
}

Application::Application() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const qreal rate = screen->refreshRate();
        if (rate >= 1.0) framePeriod_ = std::clamp(int(1000.0 / rate + 0.5), 1, 100);
    }
    pacer_.setSingleShot(true);
    pacer_.setTimerType(Qt::PreciseTimer);
    // The pacer's own event is enough: after it the loop falls idle again.
    connect(&pacer_, &QTimer::timeout, this, [] {});
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
    // Repaints that the idle call itself asked for, and the pacer, are no new event.
    switch (event->type()) {
    case QEvent::UpdateRequest:
    case QEvent::Paint:
    case QEvent::UpdateLater:
        break;
    case QEvent::Timer:
        if (watched != &pacer_) eventSinceIdle_ = true;
        break;
    default:
        eventSinceIdle_ = true;
    }
    return false;
}

void Application::setOnIdle(IdleHook hook) {
    onIdle_ = std::move(hook);
    if (!filtering_ && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        filtering_ = true;
    }
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        disconnect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, nullptr);
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &Application::fallIdle,
                Qt::DirectConnection);
    }
}

void Application::fallIdle() {
    if (!onIdle_ || inIdle_) return;
    if (lastDone_ && !eventSinceIdle_) return;
    const qint64 now = otak::readClock();
    const qint64 since = now - lastIdleAt_;
    // A burst of events (a repaint per step, mouse moves) must not turn into a busy loop:
    // at most one idle call per frame, the deferred one made when the frame is up.
    if (lastIdleAt_ >= 0 && since >= 0 && since < framePeriod_) {
        if (!pacer_.isActive()) pacer_.start(int(framePeriod_ - since));
        return;
    }
    runIdle();
}

void Application::runIdle() {
    inIdle_ = true;
    bool done = true;
    lastIdleAt_ = otak::readClock();
    eventSinceIdle_ = false;
    onIdle_(nullptr, done);
    inIdle_ = false;
    lastDone_ = done;
    if (!done && !pacer_.isActive()) pacer_.start(framePeriod_);
}

bool Application::helpJump(const QString& topic) {
    bool callHelp = true;
    return onHelp_ ? onHelp_(HelpCommand::Jump, topic, callHelp) : false;
}

bool Application::helpContext(int context) {
    bool callHelp = true;
    return onHelp_ ? onHelp_(HelpCommand::Context, QString::number(context), callHelp) : false;
}

}  // namespace plat
