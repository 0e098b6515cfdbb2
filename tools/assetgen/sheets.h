#pragma once
// Turning ten painted sprites into the two kinds of piece sheet the game reads:
// the wide sheet (colours, then a grey transparency map beside them) and the narrow
// sheet (colours only, each sprite's top-left pixel being its transparent key).

#include "tools/assetgen/layer.h"

#include <QImage>
#include <QRgb>
#include <vector>

constexpr int kSprite = 29;             // a sprite is 29 x 29 pixels
constexpr int kSpriteRows = 10;         // sprites per sheet, one per cell code 0..9
constexpr float kSpriteCentre = 14.5f;  // centre of pixel 14, in painter units

// Sprites of any one size n (29 at 1x, 58 at 2x) make sheets n rows to a sprite.
//
// 58 x 290 (at 1x): colour in columns 0..28, transparency in the red (and green, blue) of
// columns 29..57: 255 shows the board through, 0 hides it. Under partly clear pixels
// the colour is the unpremultiplied one, so that s*(255-A)/255 rebuilds the layer.
QImage makeWideSheet(const std::vector<Layer>& sprites);

// 29 x 290 (at 1x), hard-edged: a pixel at least half covered becomes opaque, flattened onto
// `matte` (a colour close to the board's, so soft edges stay plausible); the rest
// takes its sprite's key colour. No opaque pixel is left equal to its key.
QImage makeNarrowSheet(const std::vector<Layer>& sprites, QColor matte, const std::vector<QRgb>& keys);
