// The computer's move: timed iterative deepening, then a weighted random draw that leans
// towards the best moves, more so at the higher strength levels.
#pragma once

#include "position.h"

namespace otak {

// Where the choice writes its plain-text trace. setText replaces the whole text and shows
// it at once; "\n" starts a new line. The window connects it to its trace memo.
class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void setText(const char* text) = 0;
};

// Chooses the computer's move in the game position at stage 0, 1, 2, 4 or 6 and leaves
// it as the only entry of the position's list. Returns 0, the index of that entry, or -1
// when the list is empty and there is nothing to choose (the list stays empty).
int chooseComputerMove(BoardState& position, TraceSink& trace);

}  // namespace otak
