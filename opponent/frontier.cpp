#include "opponent/frontier.h"

#include "engine/movegen_masks.h"
#include "engine/search_move.h"

namespace otak {

// Why a partial look at the replies is enough: a child's value for ply n is its move's
// material less the reply's points, so a reply of `enough` points shows at once that the
// move is no better than what ply n already has (alpha); that bound is all the ply needs
// of such a move, as the full alpha-beta walk would hand it no more either (its value stays
// at most alpha). A move that stays above alpha had every reply looked at: its value is
// exact, and only such a value raises alpha or cuts off.
bool scoreFrontier(SearchStacks& t, SearchShare& share, int n) {
    const BoardState& pos = t.position;
    PrunedStacks& p = t.pruned;
    MoveOrder& order = p.order[n];
    const MoveList& list = t.lists[n];
    const int s = pos[sideToMove];
    const int material = materialScore(pos, s);
    const int own = pos[captured + s];
    const int other = pos[captured + 1 - s];
    const int left = pos[pointsLeft];
    const int replyKas = pos[kasCell + 1 - s];
    const int beta = p.beta[n];
    int alpha = p.alpha[n];
    int best = kNoScore;
    int reach = n;  // every child is a ply deeper; one with a reply reaches the horizon
    bool finished = true;
    for (int k = 0; k < order.count; ++k) {
        if (++t.nodes % kClockInterval == 0 && timeIsUp(t, share)) {
            finished = false;
            break;
        }
        if (reach == n) reach = n + 1;
        const int index = takeMove(order, k);
        const MoveEntry& entry = list.entries[index];
        const int gain = order.gain[index];
        const int enough = material + gain - alpha > 1 ? material + gain - alpha : 1;
        toggleKasMove(pos, t.masks, entry);
        const int reply = kasCaptureFromMasks(t.masks, replyKas, enough);
        toggleKasMove(pos, t.masks, entry);
        int v;
        if (reply >= 0) {
            v = material + gain - reply;
            reach = n + 2;
        } else {
            // The reply's side cannot move: the game ends with the move's points taken.
            v = -gameEndScore(other, own + gain, left - gain);
        }
        if (v > best) best = v;
        if (v > alpha) alpha = v;
        if (best >= beta) {
            noteCutoff(t.ordering, n, entry, 2);
            break;
        }
    }
    t.best[n] = best;
    p.reach[n] = reach;
    if (reach > t.reached) t.reached = reach;
    return finished;
}

}  // namespace otak
