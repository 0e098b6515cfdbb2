#pragma once
// What all piece pictures share: where a piece sits in its square, how a lifted
// piece is tilted towards the viewer, and the shadow it casts. The light comes from
// the top left throughout, so shadows fall to the bottom right.
//
// Pieces are drawn in piece units (centre at 0,0; one unit is one pixel of a 29 x 29
// sprite). A PieceCanvas says how large the square is and how many pixels a unit
// takes, so the same drawing serves the sprites at 1x and 2x and the larger splash
// pictures.

#include "tools/assetgen/layer.h"

#include <QPainterPath>
#include <QTransform>
#include <functional>

struct PieceCanvas {
    int side = 29;      // pixels of the square
    double unit = 1.0;  // pixels per piece unit
    int supersample = 8;
};

// A sprite's square at `scale` pixels per sprite pixel (1 or 2): 29 or 58 pixels. The 2x
// square is painted on a grid as fine, per sprite pixel, as the 1x one.
PieceCanvas spriteCanvas(int scale);

// Maps piece units into the square. A lifted piece rises towards the light and the
// viewer: it moves up-left, grows a little and is foreshortened along a slanting axis.
QTransform pieceTransform(bool lifted, const PieceCanvas& canvas = {});

// Paints `draw` in piece units with `pieceTransform(lifted)` applied.
Layer paintPiece(bool lifted, const std::function<void(QPainter&)>& draw, const PieceCanvas& canvas = {});

// The soft shadow of `outline` (piece units) on the board: close and sharp under a
// piece lying flat, farther and softer under a lifted one.
Layer castShadow(const QPainterPath& outline, bool lifted, float strength, const PieceCanvas& canvas = {});

// A hard shadow for hard-edged sheets: the outline offset towards the bottom right.
Layer hardShadow(const QPainterPath& outline, bool lifted, QColor colour, const PieceCanvas& canvas = {});

// Removes whatever lies under `holes` (piece units) from `layer`, so that the board
// shows through them.
void cutHoles(Layer& layer, const QPainterPath& holes, bool lifted, const PieceCanvas& canvas = {});

// The visible side of a lifted piece: its outline pushed down-right, in `colour`,
// to be drawn under the face.
Layer pieceSide(const QPainterPath& outline, bool lifted, QColor colour, const PieceCanvas& canvas = {});

// A lit piece (one that the move under the pointer would capture) is the lifted piece drawn
// a little smaller, so that a ring of light on the board fits around it inside the sprite.
PieceCanvas litCanvas(int scale = 1);

// Puts the ring of light around a lit piece: a bright yellow band edged in near-black on
// the board, centred on the point, with the board inside it washed in the same light, so
// that it stands out on a pale board and beside a dark piece alike. The ring goes over the
// piece's shadow and under the piece itself, whose lifted `outline` (piece units, drawn on
// `litCanvas()`) hides it. `soft`: a glow and a translucent wash (wide sheets); otherwise
// every part is hard-edged and opaque (key-colour sheets). The sprite's width tells its
// scale.
void addLitRing(Layer& sprite, const QPainterPath& outline, bool soft);
