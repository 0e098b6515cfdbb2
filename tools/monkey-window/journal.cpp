/*
 * Keeps the events in the order they were sent and answers questions about stretches of time by
 * binary search. note() stamps each entry from the one clock, so entries_ is sorted by time, which
 * sentBetween() and before() depend on; slowest() compares the counts sentBetween() gives it.
 * start() must come first, as now() gives 0 until then.
 */
#include "tools/monkey-window/journal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace monkey {

void Journal::start() {
    clock_.start();
    entries_.clear();
    events_ = 0;
}

double Journal::now() const { return clock_.isValid() ? double(clock_.nsecsElapsed()) / 1e9 : 0; }

void Journal::note(std::string what, int events) {
    entries_.push_back(Entry{now(), events_, std::move(what)});
    events_ += events;
}

// Subtracts running totals instead of adding up entries. With 2 events noted at 1 s and 1 at 2 s,
// from 0.5 to 1.5 gives 2 - 0 = 2; past the last entry the total is events_.
std::int64_t Journal::sentBetween(double from, double to) const {
    auto at = [this](std::vector<Entry>::const_iterator e) { return e == entries_.end() ? events_ : e->sentBefore; };
    const auto first = std::lower_bound(entries_.begin(), entries_.end(), from,
                                        [](const Entry& e, double t) { return e.seconds < t; });
    const auto last =
        std::upper_bound(first, entries_.end(), to, [](double t, const Entry& e) { return t < e.seconds; });
    return at(last) - at(first);
}

Journal::Stretch Journal::slowest(double seconds, double runSeconds) const {
    if (runSeconds <= seconds) return Stretch{0, runSeconds, sentBetween(0, runSeconds)};
    // Of all the windows sliding over the run, one with the fewest events starts at the run's
    // start or just after an event, or ends with the run.
    Stretch best{0, seconds, std::numeric_limits<std::int64_t>::max()};
    auto consider = [&](double from) {
        const std::int64_t sent = sentBetween(from, from + seconds);
        if (sent < best.events) best = Stretch{from, from + seconds, sent};
    };
    consider(0);
    consider(runSeconds - seconds);
    for (const Entry& e : entries_) {
        if (e.seconds + seconds >= runSeconds) break;
        // Both ends of a stretch count, so it starts a hair after the event to leave that one out.
        consider(std::nextafter(e.seconds, runSeconds));
    }
    return best;
}

std::vector<std::string> Journal::before(double seconds, int count) const {
    const auto end = std::upper_bound(entries_.begin(), entries_.end(), seconds,
                                      [](double t, const Entry& e) { return t < e.seconds; });
    // Steps back no further than the first entry when there are fewer than `count`.
    const auto begin = end - std::min<std::ptrdiff_t>(count, end - entries_.begin());
    std::vector<std::string> lines;
    for (auto e = begin; e != end; ++e) {
        char when[32];
        std::snprintf(when, sizeof when, "%8.3f s  ", e->seconds);
        lines.push_back(when + e->what);
    }
    return lines;
}

}  // namespace monkey
