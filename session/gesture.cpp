/*
 * Weights two points by the glide time left, which stops at zero.
 */
#include "session/gesture.h"

namespace session {

int glideLeft(int elapsed) {
    const int h = kGlideMs - elapsed;
    return h < 0 ? 0 : h;
}

Point glidePoint(Point from, Point to, int elapsed) {
    const int h = glideLeft(elapsed);
    // At 250 ms h is 750, so x from 44 to 132 gives 66.
    return {((kGlideMs - h) * to.x + h * from.x) / kGlideMs, ((kGlideMs - h) * to.y + h * from.y) / kGlideMs};
}

}  // namespace session
