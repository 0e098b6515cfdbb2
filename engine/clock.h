// The program's clocks: milliseconds since the program started (shared by the move
// choice, the animation and the splash), and the calendar time that seeds the random
// generator. Both can be replaced, so tests can drive time by hand.
#pragma once

#include <cstdint>

namespace otak {

// Milliseconds since the program started; -1 reports a failed reading.
std::int32_t readClock();

// Replaces the millisecond clock; nullptr restores the real one.
using ClockSource = std::int32_t (*)();
void setClockSource(ClockSource source);

// The calendar time in whole seconds.
std::int64_t calendarSeconds();

// Replaces the calendar clock; nullptr restores the real one.
using CalendarSource = std::int64_t (*)();
void setCalendarSource(CalendarSource source);

}  // namespace otak
