#pragma once
// The built-in piece sheet: sewing buttons. Pink and blue for the two kas, a dark
// slate two-hole button for a one-point piece and a pale grey-green four-hole button
// for a two-point piece; lifted versions are tilted up over their shadow.

#include "tools/assetgen/layer.h"
#include "tools/assetgen/sprite_kit.h"

#include <vector>

enum class Button { ComputerKas, HumanKas, OnePoint, TwoPoint };

// One button, flat or lifted, on a canvas of any size (a sprite by default).
Layer buttonPicture(Button kind, bool lifted, const PieceCanvas& canvas = {});

// Ten sprites in sheet order (rows 0..9).
std::vector<Layer> buttonSprites();
