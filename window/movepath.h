// A move drawn as a path over the board, for the computer's last move and for a hint: a bold
// arrow from where the piece or kas was taken up to where it lands, or, in the opening, where
// nothing moves, a frame round the column taken. Each has a dark edge round a light body, so
// that it shows on light and dark boards alike, and its straight edges lie on whole pixels of
// the screen it is drawn for, so that it is sharp at any pixel ratio. The marks on its ends
// and on the points it captures are drawMark's (window/boardmarks.h).
#pragma once

#include <QPainter>
#include <QPoint>
#include <QRect>

#include "window/boardmarks.h"

// The colours of a move's path and of the marks on it, each with its dark edge: the computer's
// last move in blue, as the record window shows a move played; a hint in green; the points
// the last move took in red.
constexpr QColor kLastMove(70, 165, 255);
constexpr QColor kLastMoveEdge(6, 22, 52);
constexpr QColor kHint(60, 226, 110);
constexpr QColor kHintEdge(4, 44, 18);
constexpr QColor kTaken(255, 92, 64);
constexpr QColor kTakenEdge(56, 8, 0);

// A ring of `radius` about `centre`, `width` wide in `body` over its `edge` a unit wider on
// each side; and a cross of arms reaching `reach` each way, drawn alike.
void edgedRing(QPainter& painter, QPointF centre, double radius, const QColor& body, const QColor& edge, double width);
void edgedCross(QPainter& painter, QPointF centre, double reach, const QColor& body, const QColor& edge, double width);

// True for the kinds drawn by drawPath: a path's mark carries both of its points.
bool isPath(MarkKind kind);

// The part of the board a path from the point `from` to the point `to` may touch.
QRect pathArea(QPoint from, QPoint to, const QRect& bounds);

// The path of `kind` from the point `from` to the point `to`, along a row or a column; the
// painter's clip decides where it may draw.
void drawPath(QPainter& painter, QPoint from, QPoint to, MarkKind kind);
