// The best move for the side to move as the strongest opponent sees it, for a player who asks
// for a hint: the same deepening as the computer's own choice, and the move it scores highest,
// with no random draw.
#pragma once

#include "engine/position.h"

namespace otak {

struct BestMove {
    int index = -1;  // 0, the best entry, at the head of the sorted list; -1 when none
    int depth = 0;   // the deepest iteration that finished
};

// Deepens over the moves of the position's stage (at a choice among alternatives, over the
// alternatives the list keeps) until `depthCap` or the budget's end, and leaves the list
// sorted best first. No move, or a search asked to stop: index -1.
BestMove findBestMove(BoardState& position, int budgetMs, int depthCap);

}  // namespace otak
