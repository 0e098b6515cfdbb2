// The pruned walk: alpha-beta on the explicit stacks, with move ordering and the
// transposition table, giving every root move exactly the score of the full-width walk
// at the same depth.
//
// Why the root scores stay exact: ply 0 gives each root move the full window, and ply 1
// never cuts (its upper bound is +infinity), so the value handed to each root move is the
// true negamax value. Below that, a ply may stop early once its value cannot matter
// above (best >= beta); what it hands up is then a bound, and the ply above knows it only
// needs the bound. A move tried with a null window that turns out better than the best so
// far is searched again with the full window, so a ply 1 still learns the exact value of
// every move that raises its best. Table entries are reused only at the same remaining
// depth and only within their bound, so a reused value is the value the walk would have
// found.
//
// A ply one above the horizon is not expanded: its children are plain leaves worth the
// material difference, so its value is simply the difference after its richest capture.
#include "engine/movegen_masks.h"
#include "opponent/frontier.h"
#include "opponent/ordering.h"
#include "opponent/position_hash.h"
#include "opponent/search_stacks.h"
#include "opponent/transposition.h"

namespace otak {

namespace {

constexpr int kInfinity = 1000;
// Plies this far above the horizon or more use the table; nearer the horizon a probe
// (a likely cache miss) costs more than searching the few positions below.
constexpr int kTableFrom = 3;  // beyond every real score, like kNoScore below them

Bound boundOf(int value, int alphaAtEntry, int beta) {
    if (value <= alphaAtEntry) return Bound::Upper;
    if (value >= beta) return Bound::Lower;
    return Bound::Exact;
}

bool usable(const TableEntry& e, int remaining, int alpha, int beta) {
    if (e.depth != remaining) return false;
    switch (e.bound) {
    case Bound::Exact:
        return true;
    case Bound::Lower:
        return e.value >= beta;
    case Bound::Upper:
        return e.value <= alpha;
    }
    return false;
}

}  // namespace

void prunedWalk(SearchStacks& t, SearchShare& share) {
    BoardState& pos = t.position;
    std::int32_t* const next = t.next;
    std::int32_t* const best = t.best;
    PrunedStacks& p = t.pruned;
    const int depth = share.depth;

    pos = *share.root;
    buildLineMasks(pos, t.masks);
    int n = 0;
    int s = pos[sideToMove];
    next[0] = claimRootMove(share);
    best[0] = kNoScore;
    p.count[0] = share.rootList->entryCount;
    p.reach[0] = 0;
    p.cellsPart[0] = cellsHash(pos);

    for (;;) {
        if (next[n] < p.count[n]) {
            if (++t.nodes % kClockInterval == 0 && timeIsUp(t, share)) return;
            const int index = n == 0 ? next[0] : p.again[n] ? p.made[n] : takeMove(p.order[n]);
            p.made[n] = index;
            makeSearchMove(pos, t.masks, plyMoves(t, share, n).entries[index], t.undo[n]);
            // Only positions that use the table need their key, and only their parents the
            // cells' part it is made from.
            if (depth - n - 1 >= kTableFrom) p.cellsPart[n + 1] = madeCellsHash(p.cellsPart[n], pos, t.undo[n]);
            ++n;
            s = 1 - s;
            if (n > t.reached) t.reached = n;
            p.reach[n] = n;
            // Every move after a ply's first is first tried with a null window, which
            // only tells whether it beats the best so far; one that does is searched again
            // with the full window for its value. Ply 0 gives every move the full window.
            p.scouted[n - 1] = n >= 2 && next[n - 1] > 0 && !p.again[n - 1];
            if (n == 1) {
                p.alpha[1] = -kInfinity;
                p.beta[1] = kInfinity;
            } else if (p.scouted[n - 1]) {
                p.alpha[n] = -p.alpha[n - 1] - 1;
                p.beta[n] = -p.alpha[n - 1];
            } else {
                p.alpha[n] = -p.beta[n - 1];
                p.beta[n] = -p.alpha[n - 1];
            }
            p.alphaAtEntry[n] = p.alpha[n];

            const int remaining = depth - n;
            if (remaining == 0) {
                best[n] = materialScore(pos, s);
                goto finished;
            }
            {
                int tableMove = -1;
                TableEntry e;
                if (remaining >= kTableFrom) p.key[n] = positionKey(p.cellsPart[n], pos);
                if (remaining >= kTableFrom && probeTable(p.key[n], remaining, e)) {
                    if (usable(e, remaining, p.alpha[n], p.beta[n])) {
                        best[n] = e.value;
                        p.reach[n] = n + e.reach;
                        if (p.reach[n] > t.reached) t.reached = p.reach[n];
                        goto finished;
                    }
                    if (e.move != 0xFF) tableMove = e.move;
                }
                if (remaining == 1) {
                    const int gain = bestCaptureFromMasks(pos, t.masks);
                    if (gain < 0) {
                        best[n] = gameEndScore(pos, s);
                    } else {
                        best[n] = materialScore(pos, s) + gain;
                        p.reach[n] = depth;
                        t.reached = depth;
                    }
                    goto finished;
                }
                if (remaining == 2 && pos[stage] == KasMove) {
                    if (!scoreFrontier(t, share, n)) return;
                    goto finished;
                }
                MoveList& list = t.lists[n];
                generateMovesFromMasks(pos, t.masks, list, p.order[n].gain);
                if (list.entryCount == 0) {
                    best[n] = gameEndScore(pos, s);
                    goto finished;
                }
                if (tableMove >= list.entryCount) tableMove = -1;
                orderMoves(t.ordering, list, n, tableMove, p.order[n]);
                // The children will probe the table first thing: their entries are fetched
                // now, while this ply and the first children's work go on.
                if (remaining - 1 >= kTableFrom && pos[stage] == KasMove) {
                    for (int i = 0; i < list.entryCount; ++i) {
                        prefetchTable(kasMoveKey(p.cellsPart[n], pos, list.entries[i], p.order[n].gain[i]),
                                      remaining - 1);
                    }
                }
                p.count[n] = list.entryCount;
                next[n] = 0;
                best[n] = kNoScore;
                p.bestMove[n] = -1;
                p.again[n] = false;
                continue;
            }
        } else if (n == 0) {
            return;
        } else {
            // Every move of ply n was searched, or one cut the rest off.
            if (depth - n >= kTableFrom) {
                storeTable(p.key[n], depth - n, best[n], boundOf(best[n], p.alphaAtEntry[n], p.beta[n]), p.bestMove[n],
                           p.reach[n] - n);
            }
        }
    finished : {
        // Ply n is finished: hand its value up.
        const int v = -best[n];
        const int childReach = p.reach[n];
        --n;
        s = 1 - s;
        unmakeSearchMove(pos, t.masks, t.undo[n]);
        if (childReach > p.reach[n]) p.reach[n] = childReach;
        if (n >= 1 && p.scouted[n] && v > p.alpha[n] && v < p.beta[n]) {
            p.again[n] = true;  // the same move once more, next[n] unchanged
            continue;
        }
        if (n >= 1) p.again[n] = false;
        if (n == 0) rootScores[next[0]] = v;
        if (v > best[n]) {
            best[n] = v;
            p.bestMove[n] = p.made[n];
        }
        if (n >= 1 && v > p.alpha[n]) p.alpha[n] = v;
        if (n >= 2 && best[n] >= p.beta[n]) {
            noteCutoff(t.ordering, n, t.lists[n].entries[p.made[n]], depth - n);
            next[n] = p.count[n];
        } else if (n == 0) {
            next[0] = claimRootMove(share);
        } else {
            ++next[n];
        }
    }
    }
}

}  // namespace otak
