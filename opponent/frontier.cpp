#include "opponent/frontier.h"

#include "engine/lanes.h"
#include "engine/movegen_masks.h"

namespace otak {

namespace {

bool holdsKas(const BoardState& pos, int side) {
    const int kas = pos[kasCell + side];
    return kas >= 0 && kas < kCellCount && pos[cells + kas] == side;
}

// Why a partial look at the replies is enough: a child's value for ply n is its move's
// material less the reply's points, so a reply of `enough` points shows at once that the
// move is no better than what ply n already has (alpha); that bound is all the ply needs
// of such a move, as the full alpha-beta walk would hand it no more either (its value stays
// at most alpha). A move that stays above alpha had every reply looked at: its value is
// exact, and only such a value raises alpha or cuts off.
//
// Most moves gain so little that any reply at all (every capture takes a point) leaves them
// at most alpha; for them only the reply's existence matters. The reply is sure to exist
// when the move leaves alone a capture the reply had before it: a landing that captured,
// on a line the move changes nothing in, along the reply's own row or column where the
// move changes nothing either. Those moves are scored without a look at the replies.
RIMBUL_LANES_INLINE bool frontierOf(SearchStacks& t, SearchShare& share, int n) {
    using namespace lanes;
    const BoardState& pos = t.position;
    PrunedStacks& p = t.pruned;
    const int s = pos[sideToMove];
    if (!holdsKas(pos, s)) {
        t.best[n] = gameEndScore(pos, s);
        return true;
    }

    const int material = materialScore(pos, s);
    const int own = pos[captured + s];
    const int other = pos[captured + 1 - s];
    const int left = pos[pointsLeft];
    const int replyKas = holdsKas(pos, 1 - s) ? pos[kasCell + 1 - s] : -1;
    const int kas = pos[kasCell + s];
    const Lines rows = rowLines(t.masks);
    const Lines columns = columnLines(t.masks);
    const int replyRow = rowOf(replyKas);
    const int replyColumn = columnOf(replyKas);
    const unsigned replyRowOccupied = replyKas >= 0 ? t.masks.rowOccupied[replyRow] : 0;
    const unsigned replyColumnOccupied = replyKas >= 0 ? t.masks.columnOccupied[replyColumn] : 0;
    // The lines in which the reply's kas had a capturing landing before this ply's move,
    // found when first needed.
    unsigned replyRowsCapturing = 0;
    unsigned replyColumnsCapturing = 0;
    bool replyCapturesKnown = false;
    const int beta = p.beta[n];
    int alpha = p.alpha[n];

    // The child's value from this ply's view, at most alpha when a partial look shows it
    // cannot beat alpha; `replied` tells whether the reply's side could move.
    auto valueOf = [&](const KasStep& m, bool& replied) __attribute__((always_inline)) {
        const int enough = material + m.gain - alpha > 1 ? material + m.gain - alpha : 1;
        int reply = -1;
        if (replyKas >= 0 && material + m.gain - 1 <= alpha) {
            const unsigned rowsTouched = rowsChanged(kas, m);
            const unsigned columnsTouched = columnsChanged(kas, m);
            if (((rowsTouched >> replyRow) & 1) == 0 && ((columnsTouched >> replyColumn) & 1) == 0) {
                if (!replyCapturesKnown) {
                    replyRowsCapturing = capturingLines(rows, replyColumn) & reachable(replyColumnOccupied, replyRow);
                    replyColumnsCapturing =
                        capturingLines(columns, replyRow) & reachable(replyRowOccupied, replyColumn);
                    replyCapturesKnown = true;
                }
                // The reply takes at least a point: the move's value is at most its gain
                // less one, which is no more than alpha.
                if ((replyRowsCapturing & ~rowsTouched) != 0 || (replyColumnsCapturing & ~columnsTouched) != 0) {
                    reply = 1;
                }
            }
        }
        if (replyKas >= 0 && reply < 0) {
            Lines rowsAfter, columnsAfter;
            afterMove(rows, columns, kas, m, rowsAfter, columnsAfter);
            unsigned rowOccupied = replyRowOccupied;
            unsigned columnOccupied = replyColumnOccupied;
            occupancyAfterMove(kas, m, replyRow, replyColumn, rowOccupied, columnOccupied);
            reply = bestCapture(rowsAfter, columnsAfter, replyKas, rowOccupied, columnOccupied, enough);
        }
        replied = reply >= 0;
        // A reply's side that cannot move ends the game with the move's points taken.
        return replied ? material + m.gain - reply : -gameEndScore(other, own + m.gain, left - m.gain);
    };

    // Most of these positions are refuted by a move that refuted a sibling: the ply's
    // killers are tried first, and one that reaches beta ends the ply before its moves are
    // listed. One that does not is tried again in its turn below.
    for (const std::int32_t id : t.ordering.killers[n]) {
        KasStep m;
        if (id == kNoKiller || !kasStepFromMasks(pos, t.masks, keyOfId(id), firstOfId(id), m)) continue;
        if (++t.nodes % kClockInterval == 0 && timeIsUp(t, share)) return false;
        bool replied;
        const int v = valueOf(m, replied);
        if (v >= beta) {
            noteCutoff(t.ordering, n, m.key, m.first, 2);
            t.best[n] = v;
            p.reach[n] = replied ? n + 2 : n + 1;
            if (p.reach[n] > t.reached) t.reached = p.reach[n];
            return true;
        }
    }

    KasStep moves[kKasStepRoom];
    const int count = kasMovesFromMasks(pos, t.masks, moves);
    if (count == 0) {
        t.best[n] = gameEndScore(pos, s);
        return true;
    }
    // The list index (the low bits) breaks ties, as in orderMoves.
    MoveOrder& order = p.order[n];
    order.count = count;
    for (int i = 0; i < count; ++i) {
        const KasStep& m = moves[i];
        order.rank[i] = moveRank(t.ordering, n, m.key, m.first, m.gain) << 6 | (kMoveListRoom - 1 - i);
    }

    int best = kNoScore;
    int reach = n;  // every child is a ply deeper; one with a reply reaches the horizon
    bool finished = true;
    for (int k = 0; k < count; ++k) {
        if (++t.nodes % kClockInterval == 0 && timeIsUp(t, share)) {
            finished = false;
            break;
        }
        if (reach == n) reach = n + 1;
        const KasStep& m = moves[takeMove(order)];
        bool replied;
        const int v = valueOf(m, replied);
        if (replied) reach = n + 2;
        if (v > best) best = v;
        if (v > alpha) alpha = v;
        if (best >= beta) {
            noteCutoff(t.ordering, n, m.key, m.first, 2);
            break;
        }
    }
    t.best[n] = best;
    p.reach[n] = reach;
    if (reach > t.reached) t.reached = reach;
    return finished;
}

bool frontierPlain(SearchStacks& t, SearchShare& share, int n) { return frontierOf(t, share, n); }

// Not chosen by the loader through target_clones: its resolver runs before
// ThreadSanitizer's runtime is up and crashes the sanitizer builds.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
__attribute__((target("avx2"))) bool frontierWide(SearchStacks& t, SearchShare& share, int n) {
    return frontierOf(t, share, n);
}
#else
#define frontierWide frontierPlain
#endif

}  // namespace

bool scoreFrontier(SearchStacks& t, SearchShare& share, int n) {
    return wideCopiesRun() ? frontierWide(t, share, n) : frontierPlain(t, share, n);
}

}  // namespace otak
