#pragma once
// The built-in piece sheet: sewing buttons. Pink and blue for the two kas, a dark
// slate two-hole button for a one-point piece and a pale grey-green four-hole button
// with a dark ring sewn round its holes for a two-point piece; lifted versions are tilted
// up over their shadow, and lit pieces are lifted inside a ring of light.

#include "tools/assetgen/layer.h"
#include "tools/assetgen/sprite_kit.h"

#include <vector>

enum class Button { ComputerKas, HumanKas, OnePoint, TwoPoint };

// One button, flat or lifted, on a canvas of any size (a sprite by default).
Layer buttonPicture(Button kind, bool lifted, const PieceCanvas& canvas = {});

// A lit button, one that the move under the pointer would capture: lifted, in a ring of
// light (a sprite at `scale` pixels per sprite pixel).
Layer litButtonPicture(Button kind, int scale = 1);

// Ten sprites in sheet order (rows 0..9), at 1x or 2x.
std::vector<Layer> buttonSprites(int scale = 1);
