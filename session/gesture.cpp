/*
 * Computes the gesture's timing and position from elapsed time alone, holding no state; the
 * shorter overloads use Normal pace.
 */
#include "session/gesture.h"

namespace session {

GestureTimes gestureTimes(Pace pace) {
    switch (pace) {
    case Pace::Faster:
        return {350, 500, 125};
    case Pace::Instant:
        return {0, 0, 0};
    case Pace::Normal:
    default:
        return {kGlideMs, kBlinkMs, kBlinkHalfMs};
    }
}

int glideLeft(int elapsed) { return glideLeft(elapsed, gestureTimes(Pace::Normal)); }

Point glidePoint(Point from, Point to, int elapsed) {
    return glidePoint(from, to, elapsed, gestureTimes(Pace::Normal));
}

int glideLeft(int elapsed, const GestureTimes& times) {
    const int h = times.glideMs - elapsed;
    return h < 0 ? 0 : h;
}

Point glidePoint(Point from, Point to, int elapsed, const GestureTimes& times) {
    // Instant's glide time is 0, which would divide by zero below.
    if (times.glideMs <= 0) return to;
    const int h = glideLeft(elapsed, times);
    const int g = times.glideMs;
    // At Normal pace, x from 44 to 132 after 250 ms: (250 * 132 + 750 * 44) / 1000 = 66.
    return {((g - h) * to.x + h * from.x) / g, ((g - h) * to.y + h * from.y) / g};
}

}  // namespace session
