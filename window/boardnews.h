// What happens in the game told to a screen reader as it happens, through the board's focused
// cell (boardaccess.h): the computer's move, a hint, a refused move, the teacher's new advice
// and the game's end go at the front of the cursor's cell's name, and the focus is told again
// for that cell, so that the reader reads it; the next key of the board's drops it again. Qt
// 6.4 has no announcement of its own; from Qt 6.8 on, its announcement event tells the news.
#pragma once

#include <QString>

#include <cstdint>

#include "session/refusal.h"
#include "session/shownmove.h"

namespace boardnews {

// What the window last saw of the game's news, to tell only what is new.
struct Seen {
    session::ShownMove lastMove;
    session::ShownMove hint;
    std::int32_t stage = -1;
    QString teacher;
};

// The same move shown: its side, stage and points.
bool sameMove(const session::ShownMove& a, const session::ShownMove& b);

}  // namespace boardnews
