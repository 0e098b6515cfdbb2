// How much of the window's pictures is drawn at the screen's own resolution: the window put
// on a screen of ratio 1 and on one of ratio 2, the board and the score panel's text taken
// from each, and the part of each 2x picture that is not its 1x picture enlarged smoothly.
#pragma once

#include <QImage>

namespace measure {

// The detail figure of a picture at 2x against its 1x picture: the root-mean-square
// difference, in grey levels, between `twoX` and `oneX` enlarged bilinearly to its size, over
// the 2x picture's own contrast (the standard deviation of its grey levels). 0 for an
// enlargement; text that Qt draws at the screen's resolution comes to about a half.
double detailFigure(const QImage& twoX, const QImage& oneX);

// Sets up the offscreen screens of ratio 1 and 2 for this process; before the application.
void useScreensOfRatioOneAndTwo();

// Prints "detail board <figure>", "detail text <figure>" and their ratio, and with a folder
// given writes the pictures measured there. Returns the exit status.
int measureDetail(const QString& folder);

}  // namespace measure
