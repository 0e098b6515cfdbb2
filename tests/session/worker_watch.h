// What the session's tests hear from a worker, and how they hold it: a listener that keeps the
// worker's traces and can hold it at its first trace (its choice then surely under way) until
// the test lets it go; and a clock that stands still until the test lets it run. Two searches
// at once are checked with these and never with timing: a held worker and a standing clock
// make the same choice on a loaded machine as on an idle one.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "session/thinker.h"

namespace sessiontest {

// What the worker tells, kept for the test's thread. Made held, the worker waits in its first
// trace (between its choice's first and second iterations) until release.
class WorkerWatch : public session::Thinker::Listener {
public:
    explicit WorkerWatch(bool held = false) : held_(held) {}

    void traceChanged(unsigned job, const char* text) override {
        std::unique_lock<std::mutex> lock(mutex_);
        traces_.push_back(text);
        jobs_.push_back(job);
        changed_.notify_all();
        changed_.wait(lock, [this] { return !held_; });
    }
    void choiceMade(unsigned job) override {
        std::lock_guard<std::mutex> lock(mutex_);
        made_.push_back(job);
        changed_.notify_all();
    }

    void waitForATrace() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !traces_.empty(); });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = false;
        changed_.notify_all();
    }
    // A choice (or a hint) has been made since the last clear.
    bool anyMade() {
        std::lock_guard<std::mutex> lock(mutex_);
        return !made_.empty();
    }
    std::vector<std::string> traces() {
        std::lock_guard<std::mutex> lock(mutex_);
        return traces_;
    }
    std::vector<unsigned> jobs() {
        std::lock_guard<std::mutex> lock(mutex_);
        return jobs_;
    }
    std::vector<unsigned> made() {
        std::lock_guard<std::mutex> lock(mutex_);
        return made_;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        traces_.clear();
        jobs_.clear();
        made_.clear();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_;
    std::vector<std::string> traces_;
    std::vector<unsigned> jobs_;
    std::vector<unsigned> made_;
};

// The test's clock: it stands still, so that no search ever reaches its deadline and only a
// depth cap or a stop ends one, until `clockRuns` is set; from then on every reading moves it
// on by a millisecond, whichever thread reads it. `clockReadings` counts the readings: a
// search that reads the clock is under way.
inline std::atomic<std::int32_t> clockTicks{0};
inline std::atomic<bool> clockRuns{false};
inline std::atomic<std::int64_t> clockReadings{0};
inline std::int32_t testClock() {
    clockReadings.fetch_add(1);
    return clockRuns.load() ? clockTicks.fetch_add(1) : clockTicks.load();
}
inline void resetTestClock(bool runs) {
    clockTicks = 0;
    clockReadings = 0;
    clockRuns = runs;
}

inline std::int64_t fixedCalendar() { return 1700000000; }

}  // namespace sessiontest
