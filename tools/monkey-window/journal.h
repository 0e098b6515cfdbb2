// What the monkey sent, and when: every input event in a line of its own, timed from the
// run's start. From it the run's rate (events a second) and its slowest stretch, where a
// monkey that waits, or a window that stopped taking its events, shows; and the last events
// before any moment, which tell what led up to a fault.
#pragma once

#include <QElapsedTimer>

#include <cstdint>
#include <string>
#include <vector>

namespace monkey {

class Journal {
public:
    // The run's clock starts now.
    void start();
    // Events sent together (a key's press and release: two), as a person would tell them.
    void note(std::string what, int events = 1);

    std::int64_t events() const { return events_; }
    // Seconds since the start.
    double now() const;

    // A stretch of the run and the events sent in it.
    struct Stretch {
        double from = 0, to = 0;
        std::int64_t events = 0;
        double rate() const { return to > from ? double(events) / (to - from) : 0; }
    };
    // The stretch of `seconds` within the first `runSeconds` of the run in which the fewest
    // events were sent; the whole run when it is shorter.
    Stretch slowest(double seconds, double runSeconds) const;

    // Up to `count` of the events sent before `seconds`, each as "12.345 s  what", oldest first.
    std::vector<std::string> before(double seconds, int count) const;

private:
    struct Entry {
        double seconds;
        std::int64_t sentBefore;  // the events sent before this entry's
        std::string what;
    };
    // The events sent within [from, to].
    std::int64_t sentBetween(double from, double to) const;

    QElapsedTimer clock_;
    std::vector<Entry> entries_;
    std::int64_t events_ = 0;
};

}  // namespace monkey
