// The board as a screen reader meets it: a table of the 11 x 11 points, one cell for each,
// named in the board tooltip's words with what the board shows there (lit, what a carried
// piece captures, the computer's last move, the hint), then whatever is shown over the board
// (the band of a past position). The keyboard's cursor is the table's focused cell.
#pragma once

#include "otak.h"

class QAccessibleInterface;
class QObject;
class QString;

namespace boardaccess {

constexpr int kSide = 11;
constexpr int kCells = kSide * kSide;

// The table's child of a point of the board, row by row from the top left, and back.
constexpr int childOf(int cell) { return (otak::rowOf(cell) - 1) * kSide + otak::columnOf(cell) - 1; }
constexpr int cellOf(int child) { return otak::cellAt(child / kSide + 1, child % kSide + 1); }

// Qt's accessibility factory: the table for a main window's board display, nothing for
// anything else.
QAccessibleInterface* factory(const QString& className, QObject* object);

}  // namespace boardaccess
