// A scripted picture as an image: the board diagram of its position, drawn by the game's own
// diagram unit, with the picture's marks on top (rings round captures, the kas's path,
// the columns, pieces or points to choose from, crosses, column numbers).
#pragma once

#include <QImage>

#include "tools/manualgen/script.h"

namespace manualgen {

// The cell size the diagrams are laid out with, as on the game's board.
constexpr int kDiagramCell = 44;

// The picture drawn `scale` times the size of the game's board.
QImage drawPicture(const Picture& picture, int scale);

}  // namespace manualgen
