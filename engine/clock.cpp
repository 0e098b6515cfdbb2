/*
 * Serves both clocks through replaceable function pointers: while a pointer is null, reads fall
 * through to the real clock, and a replacement takes effect from the next read.
 */
#include "engine/clock.h"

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

ClockSource clockSource = nullptr;
CalendarSource calendarSource = nullptr;

}  // namespace

std::int32_t readClock() { return clockSource ? clockSource() : realClock(); }
void setClockSource(ClockSource source) { clockSource = source; }

std::int64_t calendarSeconds() { return calendarSource ? calendarSource() : realCalendar(); }
void setCalendarSource(CalendarSource source) { calendarSource = source; }

}  // namespace otak
