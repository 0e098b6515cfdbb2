// How long the window takes to answer, measured from a thread of its own: every few
// milliseconds a ping is queued to the window's thread and timed until that thread takes it
// up, as it takes up the next event of the window system. The pings are told apart by what
// the window's thread was doing meanwhile: the computer thinking or not, and whether the
// window was handling an event of the monkey's own (which the monkey delivers at once, so
// the window's answer to it is part of the wait).
//
// A ping left unanswered for the hang limit is a hang: the window's thread is sent SIGABRT,
// so that AddressSanitizer prints where it stands, and the process ends.
#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <pthread.h>
#include <thread>

namespace monkey {

struct PulseFigures {
    std::int64_t pings = 0;
    double longestMs = 0;            // any ping
    std::int64_t thinkingPings = 0;  // answered while the computer thought, between the monkey's events
    double longestThinkingMs = 0;
    std::int64_t thinkingOverFrame = 0;  // of those, answered later than one frame
    double thinkingP99Ms = 0;
    std::int64_t overFrame = 0;  // any ping answered later than one frame
    std::int64_t over100Ms = 0;
};

class Pulse : public QObject {
public:
    // `thinking` is asked on the window's thread. The hang limit in milliseconds.
    Pulse(std::function<bool()> thinking, int hangLimitMs, double frameMs);
    ~Pulse() override;

    // The monkey's own event is being delivered (on the window's thread).
    void beginOwnEvent() {
        ownEvents_.fetch_add(1);
        busy_ = true;
    }
    void endOwnEvent() { busy_ = false; }

    // Stops pinging; the figures so far.
    PulseFigures stop();

private:
    void run();
    void answer(std::int64_t serial);

    std::function<bool()> thinking_;
    int hangLimitMs_;
    double frameMs_;
    pthread_t windowThread_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::int64_t> answered_{0};
    std::atomic<std::int64_t> ownEvents_{0};
    std::atomic<bool> busy_{false};
    std::atomic<bool> thinkingAtAnswer_{false};
    std::thread thread_;
    PulseFigures figures_;
    std::int64_t thinkingHistogram_[2001] = {};  // 0.1 ms bins up to 200 ms
};

}  // namespace monkey
