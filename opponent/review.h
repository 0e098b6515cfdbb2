// The review of a game, one move at a time: every move of the position before it scored by
// the strongest opponent's deepening within a budget, and what the move played lost against
// the best one.
//
// The scores are those of the deepest iteration that finished: an iteration cut short by the
// deadline has scored some moves deeper than others, which do not compare. At that depth the
// pruned walk's root scores are exact, so the best move loses exactly 0, and a move's loss is
// what a search of the same position to the same depth without a deadline makes it.
// Nothing is allocated while the review searches.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/gamefile.h"
#include "engine/record.h"
#include "opponent/search.h"

namespace otak {

// The time a review gives each move unless asked otherwise.
constexpr int kReviewBudgetMs = 1000;

struct ReviewBudget {
    int budgetMs = kReviewBudgetMs;  // for the deepening of one move
    int depthCap = kDeepestSearch;   // the deepest iteration, 1..39
};

// Reviews the move of ordinal `playedOrdinal` in `position`, whose list holds the moves of its
// stage as they were listed (each entry's ordinal its index), on `search`. The position is the
// search's root: its list comes back sorted as the search left it. A position with a single
// move is scored too (its loss is 0), so that every position of a game has a best score.
// Nothing when the search was asked to stop, when no iteration finished within the budget,
// or when no entry has that ordinal.
std::optional<MoveReview> reviewPosition(Search& search, BoardState& position, int playedOrdinal,
                                         const ReviewBudget& budget);

// Reviews move `move` (0-based) of `record`: the position before it is rebuilt into
// `position`, with a switch of the kas-selection mode made while that move was in hand
// holding for the lines after it, as it did in the game. Nothing as above, and when the
// record has no such move or does not replay up to it.
std::optional<MoveReview> reviewMove(Search& search, const GameRecord& record, int move, const ReviewBudget& budget,
                                     BoardState& position);

// The score the search gives a position whose side to move has no capture, from that side's
// view: the material difference when the board is empty, else the side forfeits its captures;
// a decided game counts 50 more than its lead. It is the last point of a game's score curve.
int endedGameScore(const BoardState& position);

}  // namespace otak
