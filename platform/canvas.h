// A drawing surface as the painters see it: some surfaces are pictures in memory whose
// pixels are read and written directly (sprites are blended pixel by pixel), and every
// surface takes QPainter strokes and fills (board lines, the pattern icon, diagrams that go
// to a vector file). One canvas offers both and keeps them from overlapping: the painter is
// ended before pixels are handed out, and begun again on the next stroke.
#pragma once

#include <QImage>
#include <QPainter>

#include <memory>

class QPaintDevice;

namespace plat {

class Canvas {
public:
    // A canvas over a picture in memory: pixels and strokes.
    explicit Canvas(QImage* image) : image_(image), device_(image) {}
    // A canvas over any paint device (a vector file, a printer): strokes only.
    explicit Canvas(QPaintDevice* device) : device_(device) {}
    ~Canvas() { finish(); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The picture for direct pixel work, or nullptr when the surface has none.
    QImage* pixels();

    // The painter for strokes, begun on first use.
    QPainter& painter();

    // Ends any strokes in progress, so the surface holds everything drawn so far.
    void finish();

    QPaintDevice* device() const { return device_; }

private:
    QImage* image_ = nullptr;
    QPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> painter_;
};

}  // namespace plat
