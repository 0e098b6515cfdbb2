// The board's help for a newcomer, drawn as marks over the board (boardmarks.h): the cue that
// outlines for a moment the point of a gesture the game refused, and, with "Show Possible
// Moves" on, the moves the engine lists for the side the player moves: the pieces that may be
// taken up (the kas at the kas move), the columns that may be taken, the captures to choose
// among, and while a piece or the kas is carried the landings where it captures.
#pragma once

#include <QPainter>
#include <QPointF>

#include "session/game.h"
#include "window/boardmarks.h"

// The refusal's cue while the game shows it: the point refused, or at the opening the five
// points of the column a rule forbids.
void addRefusalCue(BoardMarks& marks, const session::Game& game);

// The moves the player may make now, each entry of the list once: nothing while the board is
// not the player's (the computer's turn, the demo, a game over).
void addPossibleMoves(BoardMarks& marks, const session::Game& game);

// What the board shows over the game: the possible moves, when they are asked for, under the
// game's own marks (marksOf).
BoardMarks shownMarks(const session::Game& game, bool possibleMoves);

// One of the marks above centred at `centre`, in the window's units.
void drawHelpMark(QPainter& painter, QPointF centre, MarkKind kind);
