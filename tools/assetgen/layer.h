#pragma once
// A small floating-point picture with premultiplied alpha. Shapes are painted with
// QPainter at several times the final size and averaged down, which gives exact,
// repeatable anti-aliasing and soft edges that can later be split into colour and
// transparency the way the game's sheets want them.

#include <QColor>
#include <QImage>
#include <functional>
#include <vector>

class QPainter;

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied, 0..1
};

class Layer {
public:
    Layer(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    Rgba& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Rgba& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

    // Puts `top` over this layer (source-over), aligned at (dx, dy).
    void drawOver(const Layer& top, int dx = 0, int dy = 0);
    // Multiplies every pixel's coverage by `factor` (0..1).
    void fade(float factor);
    // Gaussian blur of all four channels.
    Layer blurred(float sigma) const;
    // Shrinks coverage to nothing within `margin` pixels of the edges, so that soft
    // shadows never end in a straight cut at a sprite's border.
    void fadeBorder(float margin);

    // Opaque result of this layer over a flat colour.
    QImage over(QColor ground) const;
    // The layer as a premultiplied ARGB picture.
    QImage toImage() const;
    static Layer fromImage(const QImage& image);

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// Paints with `draw` on a canvas `factor` times larger than width x height, with the
// painter scaled so that `draw` works in final pixel units, and averages it down.
Layer paintLayer(int width, int height, int factor, const std::function<void(QPainter&)>& draw);

// Unpremultiplied colour of a pixel, as 0..255 channel values; black when fully clear.
QColor straightColour(const Rgba& p);

float clamp01(float v);
int toByte(float v01);
