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
// At the kas-moving stage a ply two above the horizon is not expanded either: its children
// are scored in one loop by the frontier (frontier.h).
//
// With more than one thread, a thread that finds no root move left helps another thread
// with the first ply of its root move (shared_ply.h).
#include <thread>

#include "engine/movegen_masks.h"
#include "opponent/frontier.h"
#include "opponent/ordering.h"
#include "opponent/position_hash.h"
#include "opponent/search_stacks.h"
#include "opponent/transposition.h"

namespace otak {

namespace {

constexpr int kInfinity = 1000;  // beyond every real score, like kNoScore below them
// Plies this far above the horizon or more use the table; nearer the horizon a probe
// (a likely cache miss) costs more than searching the few positions below.
constexpr int kTableFrom = 3;
// A root move's first ply is shared out among threads (shared_ply.h) when ply 1 is at
// least this far above the horizon: below that a root move takes too little time to be
// worth the handing out.
constexpr int kShareFrom = 4;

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
    best[0] = kNoScore;
    p.count[0] = share.rootList->entryCount;
    p.reach[0] = 0;
    p.cellsPart[0] = cellsHash(pos);

    // The ply-1 record in use: this thread's own while it owns a root move whose first ply
    // is shared out, another thread's while helping with that one's root move.
    SharedPly* shared = nullptr;
    bool helping = false;
    // The next root move to search: one of its own, else another thread's to help with,
    // else none (beyond the root list).
    auto nextAtRoot = [&] {
        next[0] = claimRootMove(share);
        if (next[0] < p.count[0] || share.threads == 1 || depth - 1 < kShareFrom) return;
        // Waits while another thread's first ply is open but has no value to go by yet.
        for (;;) {
            bool open = false;
            for (int k = 1; k < share.threads; ++k) {
                SharedPly& other = share.plies[(t.thread + k) % share.threads];
                if (joinSharedPly(other, -kInfinity)) {
                    shared = &other;
                    helping = true;
                    next[0] = other.rootMove;
                    return;
                }
                open = open || sharedPlyOpen(other);
            }
            if (!open || share.stop.load(std::memory_order_relaxed) || stopAsked(share)) return;
            std::this_thread::yield();
        }
    };
    nextAtRoot();

    for (;;) {
        if (next[n] < p.count[n]) {
            if (++t.nodes % kClockInterval == 0 && timeIsUp(t, share)) return;
            int index;
            if (n == 0) {
                index = next[0];
            } else if (p.again[n]) {
                index = p.made[n];
            } else if (n == 1 && shared != nullptr) {
                index = shared->order[next[1]];
                // Another thread's values may have raised ply 1's alpha since.
                const int sharedAlpha = shared->alpha.load(std::memory_order_relaxed);
                if (sharedAlpha > p.alpha[1]) p.alpha[1] = sharedAlpha;
            } else {
                index = takeMove(p.order[n]);
            }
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
            // (A ply whose alpha no move has raised yet, as a thread helping at ply 1 may
            // find it, gives the full window.)
            p.scouted[n - 1] = n >= 2 && next[n - 1] > 0 && !p.again[n - 1] && p.alpha[n - 1] > -kInfinity;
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
                // A helper must search the moves it claims, whatever the table says of ply 1.
                if (remaining >= kTableFrom && !(n == 1 && helping) && share.table->probe(p.key[n], remaining, e)) {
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
                        share.table->prefetch(kasMoveKey(p.cellsPart[n], pos, list.entries[i], p.order[n].gain[i]),
                                              remaining - 1);
                    }
                }
                p.count[n] = list.entryCount;
                next[n] = 0;
                best[n] = kNoScore;
                p.bestMove[n] = -1;
                p.again[n] = false;
                if (n == 1 && !helping && share.threads > 1 && remaining >= kShareFrom) {
                    std::uint8_t order[kMoveListRoom];
                    for (int k = 0; k < list.entryCount; ++k)
                        order[k] = static_cast<std::uint8_t>(takeMove(p.order[1]));
                    shared = &share.plies[t.thread];
                    openSharedPly(*shared, next[0], order, list.entryCount, p.alpha[1]);
                }
                if (n == 1 && shared != nullptr) next[1] = claimSharedMove(*shared);
                continue;
            }
        } else if (n == 0) {
            return;
        } else {
            // Every move of ply n was searched, or one cut the rest off.
            if (n == 1 && helping) {
                // A helper's claims have run out: the owner hands the root move its value.
                leaveSharedPly(*shared);
                shared = nullptr;
                helping = false;
                n = 0;
                s = 1 - s;
                unmakeSearchMove(pos, t.masks, t.undo[0]);
                nextAtRoot();
                continue;
            }
            if (n == 1 && shared != nullptr) {
                // Once the helpers are done, ply 1's value is the best handed in by anyone.
                // (A helper still inside is searching: it reads the clock and stops everyone.)
                if (!closeSharedPly(*shared,
                                    [&] { return share.stop.load(std::memory_order_relaxed) || stopAsked(share); })) {
                    t.timedOut = true;
                    return;
                }
                const std::int32_t sharedBest = shared->best.load(std::memory_order_relaxed);
                best[1] = valueOfBest(sharedBest);
                p.bestMove[1] = moveOfBest(sharedBest);
                const int sharedReach = shared->reach.load(std::memory_order_relaxed);
                if (sharedReach > p.reach[1]) p.reach[1] = sharedReach;
                shared = nullptr;
            }
            if (depth - n >= kTableFrom) {
                share.table->store(p.key[n], depth - n, best[n], boundOf(best[n], p.alphaAtEntry[n], p.beta[n]),
                                   p.bestMove[n], p.reach[n] - n);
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
        if (n == 0) share.rootScores[next[0]] = v;
        if (n == 1 && shared != nullptr) handInSharedValue(*shared, v, p.made[1], v > p.alpha[1], childReach);
        if (v > best[n]) {
            best[n] = v;
            p.bestMove[n] = p.made[n];
        }
        if (n >= 1 && v > p.alpha[n]) p.alpha[n] = v;
        if (n >= 2 && best[n] >= p.beta[n]) {
            noteCutoff(t.ordering, n, t.lists[n].entries[p.made[n]], depth - n);
            next[n] = p.count[n];
        } else if (n == 0) {
            nextAtRoot();
        } else if (n == 1 && shared != nullptr) {
            next[1] = claimSharedMove(*shared);
        } else {
            ++next[n];
        }
    }
    }
}

}  // namespace otak
