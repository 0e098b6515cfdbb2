// The computer's look-ahead: a fixed-depth negamax over explicit stacks, scoring every
// move of the game position's list (the root moves).
#pragma once

#include <cstdint>

#include "position.h"

namespace otak {

constexpr int kSearchPlies = 40;  // ply 0 (the game position) to ply 39

// Which walk searchToDepth runs. Both give every root move the same score at the same
// depth; the pruned walk gets there with fewer nodes.
enum class SearchWalk { FullWidth, Pruned };
extern SearchWalk searchWalk;  // Pruned unless changed

// Score of each root move, parallel to the entries of the root list, from the point of
// view of the side to move in the game position; -1000 means no score yet.
extern std::int32_t rootScores[kMoveListRoom];

// Positions made (moves executed) by the last searchToDepth, the root not counted.
extern std::int32_t nodeCount;

// Scores the root moves `depth` plies deep (1..39). The deadline is a clock reading that
// the search may move later by the time its own clock readings took. Returns the deepest
// ply reached. Runs only while gameSettings.searching is set.
int searchToDepth(int depth, std::int32_t& deadline);

// Orders the root list and rootScores together, best score first (a selection sort that
// is not stable).
void sortRootMoves();

}  // namespace otak
