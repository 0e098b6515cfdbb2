// The full-width walk: plain negamax over every move of every ply down to the horizon,
// on the explicit stacks, without recursion. Kept as the reference that the pruned walk
// must agree with, and for measuring.
#include "execute.h"
#include "movegen.h"
#include "search_stacks.h"

namespace otak {

int fullWidthWalk(int depth, std::int32_t& deadline, bool& timedOut) {
    SearchStacks& st = searchStacks;
    BoardState* const pos = st.positions;
    std::int32_t* const next = st.next;
    std::int32_t* const best = st.best;

    pos[0] = searchRoot();
    nodeCount = 0;
    int reached = 0;
    int n = 0;
    int s = pos[0][sideToMove];  // the mover at ply n, tracked as a parity bit
    next[0] = 0;
    best[0] = kNoScore;

    for (;;) {
        if (next[n] < plyMoves(n).entryCount) {
            if (++nodeCount % kClockInterval == 0 && deadlinePassed(deadline)) {
                timedOut = true;
                return reached;
            }
            pos[n + 1] = pos[n];
            applyMove(pos[n + 1], next[n]);  // the copy still names ply n's list
            ++n;
            s = 1 - s;
            if (n > reached) reached = n;
            if (n == depth) {
                best[n] = materialScore(pos[n], s);
            } else {
                pos[n][moves] = plyMoveSlot(n);
                generateMoves(pos[n]);
                next[n] = 0;
                best[n] = kNoScore;
                if (plyMoves(n).entryCount > 0) continue;
                best[n] = gameEndScore(pos[n], s);
            }
        } else if (n == 0) {
            return reached;
        }
        // Ply n is finished: hand its value up.
        const int v = -best[n];
        --n;
        s = 1 - s;
        if (n == 0) rootScores[next[0]] = v;
        if (v > best[n]) best[n] = v;
        ++next[n];
    }
}

}  // namespace otak
