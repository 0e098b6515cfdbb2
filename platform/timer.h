// The window's timer: an interval, an enabled switch, a free integer tag and a handler that
// receives the timer as its sender.
#pragma once

#include <QObject>
#include <QTimer>

#include "platform/controls.h"

namespace plat {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* owner, int intervalMs = 1000);

    bool enabled() const { return timer_.isActive(); }
    void setEnabled(bool enabled);
    int interval() const { return timer_.interval(); }
    void setInterval(int ms) { timer_.setInterval(ms); }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    Handler onTimer;

private:
    QTimer timer_;
    int tag_ = 0;
};

}  // namespace plat
