// Board geometry and highlighting. Highlights live only in the cells' codes: a cell is
// marked by rewriting its code, and every path into the engine unmarks all cells first,
// because the engine knows only unmarked codes.
#include "window/gui.h"
#include "session/geometry.h"

QPoint TForm1::CellToPixel(int cell) const {
    const session::Point point = session::cellToPixel(cell, cellSize);
    return QPoint(point.x, point.y);
}

void TForm1::MarkCell(int cell) {
    std::int32_t& code = (*gameBoard)[otak::cells + cell];
    code = otak::markedCode(code);
}

void TForm1::UnmarkCell(int cell) {
    std::int32_t& code = (*gameBoard)[otak::cells + cell];
    code = otak::unmarkedCode(code);
}

void TForm1::MarkMove(int entry) {
    const otak::MoveEntry& move = otak::movesOf(*gameBoard).entries[entry];
    for (int k = 0; k < move.cellCount; ++k) MarkCell(move.cells[k]);
}

void TForm1::UnmarkAll() {
    for (int cell = 0; cell < otak::kCellCount; ++cell) UnmarkCell(cell);
}
