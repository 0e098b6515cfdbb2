#pragma once
// The application icon: a corner of the built-in board, sand within a songket-red frame,
// with its buttons on the points, a column taken in the opening and the two kas facing
// each other. Drawn as SVG text, so that the scalable icon and every PNG size come from the
// same shapes; the small sizes get a plainer drawing with fewer, larger pieces.

#include <QImage>
#include <QString>

enum class IconDetail { Full, Small };

// The icon as an SVG document of 256 x 256 units.
QString iconSvg(IconDetail detail);

// The SVG drawn at size x size pixels, with transparency.
QImage renderIcon(const QString& svg, int size);

// The drawing to use at a size: the plainer one up to 24 pixels.
IconDetail iconDetailFor(int size);
