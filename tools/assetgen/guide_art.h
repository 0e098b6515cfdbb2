#pragma once
// The guide picture shown on the cells a player may move to: three 29-row frames,
// each an image (black where clear) beside its mask (white where clear, black where
// drawn). It is laid on the board by AND with the mask and OR with the image, so
// every pixel is either fully drawn or untouched.
//   frame 0: the pointer's tip on a cyan disc, a tap
//   frame 1: the pointer just off the point
//   frame 2: the pointer farther off

#include <QImage>

// At `scale` 2 the picture is twice as large (frames of 58 rows), drawn at that size.
QImage guidePicture(int scale = 1);
