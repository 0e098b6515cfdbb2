#include "engine/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>

namespace otak {

namespace {

// A steady clock keeps the elapsed time from jumping when the system time is set.
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

std::int32_t realClock() {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - programStart).count();
    // A reading that no longer fits is a failure, as the caller reports it.
    if (elapsed < 0 || elapsed > std::numeric_limits<std::int32_t>::max()) return -1;
    // Up to 2147483647 ms fits, about 24.8 days; every later reading is -1.
    return static_cast<std::int32_t>(elapsed);
}

std::int64_t realCalendar() { return static_cast<std::int64_t>(std::time(nullptr)); }

// Test seams, read on every thread that searches: atomics, so that a test replacing a clock
// never races with a search still reading it.
std::atomic<ClockSource> clockSource{nullptr};
std::atomic<CalendarSource> calendarSource{nullptr};

}  // namespace

std::int32_t readClock() {
    const ClockSource source = clockSource.load(std::memory_order_relaxed);
    return source ? source() : realClock();
}
void setClockSource(ClockSource source) { clockSource.store(source, std::memory_order_relaxed); }

std::int64_t calendarSeconds() {
    const CalendarSource source = calendarSource.load(std::memory_order_relaxed);
    return source ? source() : realCalendar();
}
void setCalendarSource(CalendarSource source) { calendarSource.store(source, std::memory_order_relaxed); }

}  // namespace otak
