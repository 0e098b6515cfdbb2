#pragma once
// Drawing sprites onto a board picture exactly the way the game does, for the splash
// picture and for the preview that checks the sheets against their boards. Centres are
// in 1x pixels; a 2x sheet (sprites of 58 rows) draws on a 2x board at twice them.

#include <QImage>

// The blend method: new = floor((s*(255-A) + d*A) / 255) per channel, with s the
// sheet's colour, A the red of its map and d the board's pixel.
void blendSprite(QImage& board, const QImage& wideSheet, int row, int centreX, int centreY);

// The mask method on a narrow sheet: pixels equal to the sprite's top-left pixel
// leave the board alone, all others replace it.
void keySprite(QImage& board, const QImage& narrowSheet, int row, int centreX, int centreY);

// The guide picture: AND with the frame's mask, then OR with its image.
void guideFrame(QImage& board, const QImage& guide, int frame, int centreX, int centreY);

// A game under way on `board`, its pieces drawn from `sheet` by the method its width
// selects (58 or wider: blend, else key colour), with the guide picture's frames on
// the cells a move may land on: a picture of the position as a player sees it.
QImage sampleGame(const QImage& board, const QImage& sheet, const QImage& guide);

// The ten sprites of `sheet` side by side on a strip of `board`, one per cell, for
// looking them over.
QImage spriteStrip(const QImage& board, const QImage& sheet);
