#pragma once
// Pieces of the gemstone theme (a wide sheet): faceted ruby and sapphire for the two
// kas, a black onyx cabochon for a one-point piece and a green jade cabochon with a gold
// ring set into it for a two-point piece; lifted versions tilted up over their shadow, lit
// pieces lifted inside a ring of light.

#include "tools/assetgen/layer.h"

#include <vector>

// Ten sprites in sheet order, at 1x or 2x.
std::vector<Layer> gemSprites(int scale = 1);
