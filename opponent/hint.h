// The best move for the side to move as the strongest opponent sees it, for a player who asks
// for a hint: the same deepening as the computer's own choice, and the move it scores highest,
// with no random draw.
#pragma once

#include "engine/position.h"
#include "opponent/search.h"

namespace otak {

struct BestMove {
    int index = -1;     // the best entry's index in the list; -1 when there is none
    MoveEntry entry{};  // that entry
    int depth = 0;      // the deepest iteration that finished, whose best it is
};

// Deepens over the moves of the position's stage (at a choice among alternatives, over the
// alternatives the list keeps) until `depthCap` or the budget's end. The best move is the one
// the deepest finished iteration scores highest: an iteration cut short by the deadline has
// scored some moves deeper than others, which do not compare. No move, or a search asked to
// stop: index -1.
BestMove findBestMove(Search& search, BoardState& position, int budgetMs, int depthCap);

}  // namespace otak
