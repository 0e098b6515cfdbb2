#pragma once
// The splash and about picture, 500 x 300: the game's name in gold over songket
// cloth, the board in play seen at a slant, and on the right a calm cream panel
// under the window's version label (416,160; 53 x 13) and its two buttons
// (384,224 and 384,256; 97 x 25 each).

#include <QImage>

// `gameInPlay` is a board picture with pieces on it, 529 x 529 at 1x. At `scale` 2 the
// picture is 1000 x 600, drawn at that size from a 2x game (1058 x 1058).
QImage splashPicture(const QImage& gameInPlay, int scale = 1);
