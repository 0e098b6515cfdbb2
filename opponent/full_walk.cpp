// The full-width walk: plain negamax over every move of every ply down to the horizon,
// on the explicit stacks, without recursion. Kept as the reference that the pruned walk
// must agree with, and for measuring.
#include "engine/movegen_masks.h"
#include "opponent/ordering.h"
#include "opponent/search_stacks.h"

namespace otak {

void fullWidthWalk(SearchStacks& t, SearchShare& share) {
    BoardState& pos = t.position;
    std::int32_t* const next = t.next;
    std::int32_t* const best = t.best;
    const int depth = share.depth;

    pos = *share.root;
    buildLineMasks(pos, t.masks);
    int n = 0;
    int s = pos[sideToMove];  // the mover at ply n, tracked as a parity bit
    next[0] = claimRootMove(share);
    best[0] = kNoScore;

    for (;;) {
        const MoveList& list = plyMoves(t, share, n);
        if (next[n] < list.entryCount) {
            if (++t.nodes % kClockInterval == 0 && timeIsUp(t, share)) return;
            const MoveEntry& entry = list.entries[next[n]];
            int v;
            if (n + 1 == depth) {
                // A child at the horizon is worth the material difference after the move,
                // which the move's captures give without making it.
                if (n + 1 > t.reached) t.reached = n + 1;
                v = materialScore(pos, s) + moveGain(pos, entry);
            } else {
                makeSearchMove(pos, t.masks, entry, t.undo[n]);
                ++n;
                s = 1 - s;
                if (n > t.reached) t.reached = n;
                generateMovesFromMasks(pos, t.masks, t.lists[n]);
                next[n] = 0;
                best[n] = kNoScore;
                if (t.lists[n].entryCount > 0) continue;
                best[n] = gameEndScore(pos, s);
                // Ply n is finished: hand its value up.
                v = -best[n];
                --n;
                s = 1 - s;
                unmakeSearchMove(pos, t.masks, t.undo[n]);
            }
            if (n == 0) share.rootScores[next[0]] = v;
            if (v > best[n]) best[n] = v;
        } else if (n == 0) {
            return;
        } else {
            // Every move of ply n was searched: hand its value up.
            const int v = -best[n];
            --n;
            s = 1 - s;
            unmakeSearchMove(pos, t.masks, t.undo[n]);
            if (n == 0) share.rootScores[next[0]] = v;
            if (v > best[n]) best[n] = v;
        }
        next[n] = n == 0 ? claimRootMove(share) : next[n] + 1;
    }
}

}  // namespace otak
