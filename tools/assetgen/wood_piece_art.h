#pragma once
// Pieces of the wooden theme, for a narrow key-colour sheet: lacquered red and blue
// discs with a gold inlay for the two kas, an ebony disc with one pale inlay for a
// one-point piece and a pale wood disc with two dark inlays in a dark inlaid ring for a
// two-point piece; lit pieces are lifted inside a ring of light. Shadows and light are
// hard-edged, because a key colour cannot carry part of the board.

#include "tools/assetgen/layer.h"

#include <QColor>
#include <QRgb>
#include <vector>

// Ten sprites in sheet order, at 1x or 2x.
std::vector<Layer> woodPieceSprites(int scale = 1);

// The colour the sprites' outer edges are smoothed against: close to the board.
QColor woodPieceMatte();

// One key colour per sprite; several differ, as a sheet may choose.
std::vector<QRgb> woodPieceKeys();
