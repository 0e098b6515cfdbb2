// The computer's gesture that plays its chosen move through the board's own mouse handlers,
// as a function of the time since each phase began: a press on the moving piece, a glide
// to the target in one second, the captures blinking for another second, and the release.
#pragma once

#include "session/geometry.h"

namespace session {

constexpr int kGlideMs = 1000;     // from the press to the target
constexpr int kBlinkMs = 1000;     // the captures blink this long before the release
constexpr int kBlinkHalfMs = 125;  // on, then off, for this long each

// How fast the gesture goes, as the player chose: "Normal" as above, "Faster", or "Instant",
// where the press, the glide to the target and the release come in one heartbeat step.
enum class Pace { Normal = 0, Faster = 1, Instant = 2 };

// The gesture's times at a pace, in milliseconds.
struct GestureTimes {
    int glideMs;      // from the press to the target; 0: at the target at once
    int blinkMs;      // the captures blink this long before the release; 0: released at once
    int blinkHalfMs;  // on, then off, for this long each
};
GestureTimes gestureTimes(Pace pace);

// The phases of the gesture, the values of the window's animPhase.
enum AnimPhase : int { NoAnimation = 0, PressDue = 1, Gliding = 2, Releasing = 3 };

// Milliseconds of glide left `elapsed` ms after the press; 0 once the glide has ended.
int glideLeft(int elapsed);

// The point of the glide `elapsed` ms after the press, on the straight line from `from` to
// `to`, each coordinate truncated; exactly `to` once the glide has ended.
Point glidePoint(Point from, Point to, int elapsed);

// The captures show `elapsed` ms after the glide's end: 125 ms on, 125 ms off, starting on.
constexpr bool capturesShown(int elapsed) { return (elapsed / kBlinkHalfMs) % 2 == 0; }

// The release comes at the first moment strictly more than the blinking time after the
// glide's end.
constexpr bool releaseDue(int elapsed) { return elapsed > kBlinkMs; }

// The same at a pace's times: the Normal pace's are the ones above.
int glideLeft(int elapsed, const GestureTimes& times);
Point glidePoint(Point from, Point to, int elapsed, const GestureTimes& times);
constexpr bool capturesShown(int elapsed, const GestureTimes& times) {
    return times.blinkHalfMs <= 0 || (elapsed / times.blinkHalfMs) % 2 == 0;
}
constexpr bool releaseDue(int elapsed, const GestureTimes& times) { return elapsed > times.blinkMs; }

}  // namespace session
