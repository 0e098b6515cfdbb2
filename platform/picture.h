// A picture in a window at the screen's own pixels: the splash and credits pictures come
// drawn at 1x and at 2x ("name.png" and "name@2x.png", Qt's naming), and the label shows
// the one that suits the ratio of the screen it is on, scaled smoothly to that ratio when
// it lies between (the 2x one scaled down, never the 1x one scaled up). The ratio is looked
// at on every paint, so a window moved to another screen shows the picture made for it.
#pragma once

#include <QImage>
#include <QLabel>

#include "render/devicesprites.h"

namespace plat {

class PictureLabel : public QLabel {
public:
    explicit PictureLabel(QWidget* parent) : QLabel(parent) {}

    // The picture `path` and, where it stands beside it, its @2x drawing, shown over the
    // whole label.
    void load(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    render::PicturePair pictures_;
    QImage shown_;  // at the ratio of the last paint
};

}  // namespace plat
