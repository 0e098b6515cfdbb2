/*
 * Creates the painter on demand and discards it in finish(), so pen, brush and transform do not
 * carry over.
 */
#include "platform/canvas.h"

namespace plat {

QImage* Canvas::pixels() {
    finish();
    return image_;
}

QPainter& Canvas::painter() {
    if (!painter_) painter_ = std::make_unique<QPainter>(device_);
    return *painter_;
}

void Canvas::finish() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

}  // namespace plat
