#pragma once
// The credits window's picture, 169 x 314: a tall songket panel with the game's
// name, a gold star and scattered buttons. The window's two hot spots over it are
// invisible and have no mark here.

#include <QImage>

// At `scale` 2: 338 x 628, drawn at that size.
QImage creditsPicture(int scale = 1);
