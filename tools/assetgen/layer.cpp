/*
 * Holds pictures as premultiplied floats, so that layers can be combined without rounding at each
 * step. paintLayer and fromImage bring pixels in from Qt, the Layer methods combine, blur or fade
 * them, and over, toImage and straightColour lead back to byte colours. The fading and blurring
 * treat all four channels alike, which keeps colour and coverage in step.
 */
#include "tools/assetgen/layer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Rounds to the nearest byte, so 0.5 becomes 128; values outside 0..1 are clamped first.
int toByte(float v01) { return static_cast<int>(std::lround(clamp01(v01) * 255.0f)); }

// Pixels start fully clear through Rgba's defaults. The cast comes before the product, so the
// count is not worked out in int.
Layer::Layer(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * height) {}

void Layer::drawOver(const Layer& top, int dx, int dy) {
    for (int y = 0; y < top.height(); ++y) {
        const int ty = y + dy;
        // Parts of the top layer that fall outside are skipped, so dx and dy may be negative or
        // push it past an edge.
        if (ty < 0 || ty >= h_) continue;
        for (int x = 0; x < top.width(); ++x) {
            const int tx = x + dx;
            if (tx < 0 || tx >= w_) continue;
            const Rgba& s = top.at(x, y);
            Rgba& d = at(tx, ty);
            // The share of the lower pixel that still shows. Coverage 0.5 over 0.5 gives 0.5 + 0.5
            // * 0.5 = 0.75.
            const float k = 1.0f - s.a;
            d.r = s.r + d.r * k;
            d.g = s.g + d.g * k;
            d.b = s.b + d.b * k;
            d.a = s.a + d.a * k;
        }
    }
}

void Layer::fade(float factor) {
    for (Rgba& p : px_) {
        p.r *= factor;
        p.g *= factor;
        p.b *= factor;
        p.a *= factor;
    }
}

Layer Layer::blurred(float sigma) const {
    // Three sigmas hold nearly all of the curve's weight: sigma 1.5 gives radius 5 and 11 weights.
    // Sigma must be above zero, as the weights divide by it.
    const int radius = std::max(1, static_cast<int>(std::ceil(sigma * 3.0f)));
    std::vector<float> kernel(2 * radius + 1);
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        kernel[i + radius] = std::exp(-(i * i) / (2.0f * sigma * sigma));
        sum += kernel[i + radius];
    }
    // Weights that add up to 1 leave an evenly filled area unchanged.
    for (float& k : kernel) k /= sum;

    // A Gaussian splits into a horizontal and a vertical pass, so radius 5 costs 22 samples a
    // pixel instead of 121.
    auto pass = [&](const Layer& src, bool horizontal) {
        Layer out(w_, h_);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                Rgba acc;
                for (int i = -radius; i <= radius; ++i) {
                    const int sx = horizontal ? x + i : x;
                    const int sy = horizontal ? y : y + i;
                    // Samples beyond the border count as clear and the weights are not rescaled,
                    // so content touching the border fades there.
                    if (sx < 0 || sx >= w_ || sy < 0 || sy >= h_) continue;
                    const Rgba& p = src.at(sx, sy);
                    const float k = kernel[i + radius];
                    acc.r += p.r * k;
                    acc.g += p.g * k;
                    acc.b += p.b * k;
                    acc.a += p.a * k;
                }
                out.at(x, y) = acc;
            }
        return out;
    };
    return pass(pass(*this, true), false);
}

void Layer::fadeBorder(float margin) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Distance from the pixel's centre to the nearest edge, 0.5 for the outermost pixels.
            // With margin 4 these get t = 0.125 and keep about 4% of their coverage, while pixels
            // four or more steps in are unchanged. The margin must be above zero.
            const float edge = static_cast<float>(std::min({x, y, w_ - 1 - x, h_ - 1 - y})) + 0.5f;
            const float t = clamp01(edge / margin);
            const float k = t * t * (3 - 2 * t);
            Rgba& p = at(x, y);
            p.r *= k;
            p.g *= k;
            p.b *= k;
            p.a *= k;
        }
}

QImage Layer::over(QColor ground) const {
    QImage out(w_, h_, QImage::Format_RGB32);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const Rgba& p = at(x, y);
            const float k = 1.0f - p.a;
            // The layer's colour already includes its coverage, so only the ground is weighted.
            out.setPixel(x, y,
                         qRgb(toByte(p.r + ground.redF() * k), toByte(p.g + ground.greenF() * k),
                              toByte(p.b + ground.blueF() * k)));
        }
    return out;
}

QImage Layer::toImage() const {
    QImage out(w_, h_, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const Rgba& p = at(x, y);
            const int a = toByte(p.a);
            // A premultiplied colour may not exceed its alpha, so each channel is capped at it.
            out.setPixel(x, y, qRgba(std::min(a, toByte(p.r)), std::min(a, toByte(p.g)), std::min(a, toByte(p.b)), a));
        }
    return out;
}

Layer Layer::fromImage(const QImage& image) {
    // The conversion ensures 32-bit pixels, which the QRgb cast below depends on.
    const QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Layer out(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x)
            out.at(x, y) = {qRed(line[x]) / 255.0f, qGreen(line[x]) / 255.0f, qBlue(line[x]) / 255.0f,
                            qAlpha(line[x]) / 255.0f};
    }
    return out;
}

Layer paintLayer(int width, int height, int factor, const std::function<void(QPainter&)>& draw) {
    QImage big(width * factor, height * factor, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        // The painter is confined to this block, so painting has ended before the pixels are read.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.scale(factor, factor);
        draw(p);
    }
    Layer out(width, height);
    // Divides by the sample count and the byte range at once: factor 8 gives 64 * 255 = 16320, and
    // a pixel with 32 opaque samples gets alpha 0.5.
    const float n = static_cast<float>(factor * factor) * 255.0f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            long r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < factor; ++j) {
                const QRgb* line = reinterpret_cast<const QRgb*>(big.constScanLine(y * factor + j));
                for (int i = 0; i < factor; ++i) {
                    const QRgb c = line[x * factor + i];
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                    a += qAlpha(c);
                }
            }
            out.at(x, y) = {r / n, g / n, b / n, a / n};
        }
    return out;
}

QColor straightColour(const Rgba& p) {
    // Avoids dividing by zero coverage.
    if (p.a <= 0.0f) return QColor(0, 0, 0);
    return QColor(toByte(p.r / p.a), toByte(p.g / p.a), toByte(p.b / p.a));
}
