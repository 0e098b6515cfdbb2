// Board diagrams: a position drawn as vector strokes, for documents rather than for play.
// A white board with a black frame, the board's lines, a disc for every piece and kas
// (one-point pieces and the computer's kas black, two-point pieces and the human's kas
// white), a "K" on each kas at rest, and optionally the pattern's name as a title.
//
// Everything is drawn through a QPainter, so the same diagram goes to a picture in memory,
// an SVG file or a PDF page. Only Qt Gui is needed (a QGuiApplication, for the fonts): no
// window, no widgets.
#pragma once

#include <QFont>
#include <QString>

#include "engine/position.h"

class QPainter;

namespace render {

enum class DiagramKind {
    Plain,   // the board and its pieces
    Titled,  // the same with a title centred at the top
};

// The side of a board of cell size s in pixels: (12 s + 1) square.
constexpr int boardSide(int cellSize) { return 12 * cellSize + 1; }

// The board's lines as black 1-pixel strokes: the 11 x 11 grid, whose points are the cells'
// centres (s, s) .. (11 s, 11 s), and the two diagonals; the middle row, the middle column
// and the diagonals are broken around the blocked centre.
void drawBoardLines(QPainter& painter, int cellSize);

// The diagram of `position` on a board of cell size `cellSize`, from (0, 0) to
// (boardSide, boardSide). Highlighted codes count as what they highlight; the title is used
// only for DiagramKind::Titled. The painter's own state is left as it was.
void drawDiagram(QPainter& painter, const otak::BoardState& position, int cellSize, DiagramKind kind,
                 const QString& title = QString());

// The diagrams' letters: "Arial" at a height given in points of a 96-dpi screen, as
// Liberation Sans (the same widths) where it is installed, else the desktop's sans-serif.
QFont diagramFont(int points, bool bold);

}  // namespace render
