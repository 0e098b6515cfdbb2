// The pruned walk's last expanded ply: a position two plies above the horizon at the
// kas-moving stage, whose children are worth the material after their move less the
// richest reply. Two thirds of the walk's nodes are such children, so they are scored
// here in one loop, without being made or even listed: the row and column masks follow
// each move in vector registers (engine/lanes.h), and a reply is looked for only until it
// decides the move.
#pragma once

#include "opponent/search_stacks.h"

namespace otak {

// Scores ply n of `t` (remaining depth 2, stage KasMove, its window in t.pruned.alpha[n]
// and beta[n]) into t.best[n] and its reach into t.pruned.reach[n], as the walk would
// have by listing its moves and making every child; its moves are tried in the walk's
// order, after the ply's killers (a killer that reaches beta ends the ply before its moves
// are listed). False when time ran out before it finished. The position and masks stay
// as they are.
bool scoreFrontier(SearchStacks& t, SearchShare& share, int n);

}  // namespace otak
