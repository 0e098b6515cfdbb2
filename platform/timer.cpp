/*
 * Forwards each timeout of a repeating QTimer to whatever handler is set at that moment; an unset
 * one is skipped.
 */
#include "platform/timer.h"

namespace plat {

Timer::Timer(QObject* owner, int intervalMs) : QObject(owner) {
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (onTimer) onTimer(this);
    });
}

void Timer::setEnabled(bool enabled) {
    // Starting a running QTimer begins its interval anew, so enabling it repeatedly would keep
    // postponing the timeout.
    if (enabled == timer_.isActive()) return;
    if (enabled) {
        timer_.start();
    } else {
        timer_.stop();
    }
}

}  // namespace plat
