#pragma once
// Decorative motifs shared by the boards, the splash and the credits pictures:
// a woven band of diamonds in the manner of songket cloth, an eight-pointed star,
// and a row of bamboo-shoot triangles (pucuk rebung).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

struct OrnamentColours {
    QColor field;    // the band's own colour, behind the motif
    QColor motif;    // main colour of the motif (gold, inlay, brass)
    QColor accent;   // small inner details
    QColor outline;  // thin dark edges
};

// A band along the top edge of `band` (left to right) filled with a chain of
// diamonds; the motif is spread evenly, `count` diamonds over the band's length.
void drawDiamondBand(QPainter& p, const QRectF& band, int count, const OrnamentColours& c);

// An eight-pointed star (two squares turned 45 degrees) with a disc in the middle.
void drawStar(QPainter& p, QPointF centre, double radius, const OrnamentColours& c);

// A row of upward triangles with inner lines, as in pucuk rebung borders. `upward`
// false points them down.
void drawShootRow(QPainter& p, const QRectF& row, int count, bool upward, const OrnamentColours& c);

// The square frame around a board picture `size` pixels wide: an outer edge, a band
// of diamonds on all four sides, a star in each corner and a fine double rule inside.
// `width` is the frame's total width in pixels.
void drawBoardFrame(QPainter& p, int size, int width, const OrnamentColours& band, QColor edge, QColor rule);

// Woven cloth: `base` with a fine twill and a slow, uneven dye. At `scale` 2 the picture
// has twice the pixels each way and says so in its device pixel ratio, so that a painter
// on it works in the 1x picture's units; the twill keeps its size and gets sharper.
QImage wovenCloth(int width, int height, QColor base, unsigned seed, int scale = 1);

// Text in gold with a dark edge and a soft shadow to the bottom right, centred on
// `centreX` with its baseline at `baseline`. Returns the width of the text. The shadow is
// made at the painted picture's own device pixel ratio.
double drawGildedText(QPainter& p, const QString& text, const QFont& font, double centreX, double baseline);
