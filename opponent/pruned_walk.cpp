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
// With more than one thread, a node with enough depth left whose first move is searched is
// shared out to the threads that have nothing to do (shared_ply.h), at any ply below the
// root; a thread without a root move, or waiting for the helpers of its own shared ply,
// helps where it can and sleeps where it cannot, until no thread searches any more.
#include <bit>
#include <cstring>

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
// A node is shared out among threads (shared_ply.h) when at least this far above the
// horizon: below that its moves take too little time to be worth the handing out.
constexpr int kSplitFrom = 4;
// The move index of the k-th move tried before the ply's moves were listed.
constexpr int preListed(int k) { return -2 - k; }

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

// The search was stopped, by a thread whose deadline passed or by its owner.
bool stopped(SearchShare& share) {
    if (share.stop.load(std::memory_order_relaxed)) return true;
    if (!stopAsked(share)) return false;
    stopEveryThread(share);
    return true;
}

// An open record with moves left that another thread may help with, the one nearest the
// root (the most work) of all, or of those below `under` only; null if none.
SplitPoint* findSplit(SearchShare& share, int self, const SplitPoint* under, std::uint32_t& seen) {
    SplitPoint* found = nullptr;
    int foundPly = kSearchPlies;
    for (int k = 0; k < share.threads; ++k) {
        if (k == self) continue;
        SearchStacks& other = *share.stacks[k];
        std::uint64_t open = other.openSplits.load(std::memory_order_relaxed);
        while (open != 0) {
            const int ply = std::countr_zero(open);
            open &= open - 1;
            if (ply >= foundPly) break;
            SplitPoint& sp = other.splits[ply];
            std::uint32_t generation;
            if (!splitOpen(sp, generation)) continue;
            if (under != nullptr && !splitBelow(&sp, under)) continue;
            found = &sp;
            foundPly = ply;
            seen = generation;
            break;
        }
    }
    return found;
}

// The list entry of a kas move that the masks gave as a step: the same move, its captured
// cells in increasing order.
void entryOfStep(const KasStep& m, MoveEntry& e) {
    const int row = rowOf(m.key);
    const int column = columnOf(m.key);
    e.key = m.key;
    e.cellCount = 0;
    e.ordinal = 0;
    for (unsigned run = m.run; run != 0; run &= run - 1) {
        const int k = std::countr_zero(run);
        e.cells[e.cellCount++] = m.alongRow ? cellAt(row, k) : cellAt(k, column);
    }
}

// The index in `list` of the move with key `key` and first captured cell `first`, or -1.
int indexOf(const MoveList& list, int key, int first) {
    for (int i = 0; i < list.entryCount; ++i) {
        if (list.entries[i].key == key && list.entries[i].cells[0] == first) return i;
    }
    return -1;
}

// Lists and orders the moves of ply n, `tableMove` the list index to try first (or -1),
// and fetches the entries its children will look up first thing, while this ply and the
// first children's work go on.
void listMoves(SearchStacks& t, SearchShare& share, int n, int tableMove) {
    const BoardState& pos = t.position;
    PrunedStacks& p = t.pruned;
    MoveList& list = t.lists[n];
    const int remaining = share.depth - n;
    orderMoves(t.ordering, list, n, tableMove, p.order[n]);
    if (remaining - 1 >= kTableFrom && pos[stage] == KasMove) {
        for (int i = 0; i < list.entryCount; ++i) {
            share.table->prefetch(kasMoveKey(p.cellsPart[n], pos, list.entries[i], p.order[n].gain[i]), remaining - 1);
        }
    }
    p.count[n] = list.entryCount;
    p.listed[n] = true;
}

// The move that index `index` of ply n stands for.
const MoveEntry& entryAt(const SearchStacks& t, const SearchShare& share, int n, int index) {
    return index <= preListed(0) ? t.pruned.preEntry[n][preListed(0) - index] : plyMoves(t, share, n).entries[index];
}

// The next move of ply n (at the kas-moving stage) to try before its moves are listed:
// the table's move, then the ply's two killers, each if it is a move here and was not tried
// already. False when none is left.
bool nextPreListed(SearchStacks& t, int n) {
    PrunedStacks& p = t.pruned;
    while (p.prePhase[n] < 3) {
        const int phase = p.prePhase[n]++;
        int key = p.tableKey[n];
        int first = p.tableFirst[n];
        if (phase > 0) {
            // Only where a refutation is all the ply looks for (a null window): elsewhere the
            // list's order, the richest captures first, does better.
            if (p.beta[n] - p.alphaAtEntry[n] != 1) break;
            const std::int32_t id = t.ordering.killers[n][phase - 1];
            key = id == kNoKiller ? -1 : keyOfId(id);
            first = firstOfId(id);
        }
        if (key < 0) continue;
        bool tried = false;
        for (int k = 0; k < p.preCount[n]; ++k) {
            tried = tried || (p.preEntry[n][k].key == key && p.preEntry[n][k].cells[0] == first);
        }
        KasStep step;
        if (tried || !kasStepFromMasks(t.position, t.masks, key, first, step)) continue;
        entryOfStep(step, p.preEntry[n][p.preCount[n]++]);
        return true;
    }
    return false;
}

void restoreFrom(SearchStacks& t, const SplitPoint& sp) {
    t.position.fields = sp.fields;
    t.position.rules = sp.rules;
    t.masks = sp.masks;
}

template <bool shared>
bool walkFrom(SearchStacks& t, SearchShare& share, int base, SplitPoint* from);

// Helps with `sp`, seen open at `seen`, if it is still open (and, given `under`, lies
// below that); false when the search stopped meanwhile.
bool help(SearchStacks& t, SearchShare& share, SplitPoint& sp, std::uint32_t seen, const SplitPoint* under) {
    bool ok = true;
    if (joinSplit(sp, seen)) {
        // Its ancestors were read before it was joined, while they may have been changing;
        // now that it cannot close, they stay as they are. A record that is not below
        // `under` after all may lie nearer the root than the caller's own ply, whose
        // stacks it still needs.
        if (under != nullptr && !splitBelow(&sp, under)) {
            if (leaveSplit(sp)) wakeSleepers(share);
            return true;
        }
        share.idle.fetch_sub(1, std::memory_order_relaxed);
        ok = walkFrom<true>(t, share, sp.ply, &sp);
        share.idle.fetch_add(1, std::memory_order_relaxed);
        // Its owner may be waiting for the last helper to leave.
        if (leaveSplit(sp)) wakeSleepers(share);
    } else {
        wakeSleepers(share);  // the count went up and down again under a waiting owner
    }
    return ok;
}

// The owner of the closed record `sp` waits for its helpers to leave. With `helpOut` it
// helps meanwhile with the records opened below its own (by its helpers, whose work it
// waits for); otherwise, and when there are none, it sleeps. False when the search stops
// first. The position is the record's again afterwards.
bool waitForHelpers(SearchStacks& t, SearchShare& share, SplitPoint& sp, bool helpOut) {
    share.idle.fetch_add(1, std::memory_order_relaxed);
    bool ok = true;
    while (sp.helpers.load(std::memory_order_acquire) != 0) {
        if (stopped(share)) {
            ok = false;
            break;
        }
        const std::uint32_t signal = share.signal.load(std::memory_order_seq_cst);
        if (sp.helpers.load(std::memory_order_acquire) == 0) break;
        std::uint32_t seen;
        SplitPoint* below = helpOut ? findSplit(share, t.thread, &sp, seen) : nullptr;
        if (below != nullptr) {
            ok = help(t, share, *below, seen, &sp);
            restoreFrom(t, sp);
            if (!ok) break;
            continue;
        }
        sleepOnSignal(share, signal);
    }
    share.idle.fetch_sub(1, std::memory_order_relaxed);
    return ok;
}

// Closes the records this thread left open when the search stopped: nobody joins them
// any more, and the next search finds them closed.
void closeOpenRecords(SearchStacks& t) {
    std::uint64_t open = t.openSplits.load(std::memory_order_relaxed);
    while (open != 0) {
        SplitPoint& sp = t.splits[std::countr_zero(open)];
        open &= open - 1;
        if ((sp.generation.load(std::memory_order_relaxed) & 1) != 0) closeSplit(sp);
    }
    t.openSplits.store(0, std::memory_order_relaxed);
}

// Searches from ply `base`: the root moves as they are claimed when `from` is null, else
// the moves of the record `from` that this thread claims, until there are none left or
// the record (or one above it) is cut off. False when time ran out or the search was
// stopped. `shared` when more than one thread searches: one thread's walk has none of
// the sharing's steps.
template <bool shared>
bool walkFrom(SearchStacks& t, SearchShare& share, int base, SplitPoint* from) {
    BoardState& pos = t.position;
    std::int32_t* const next = t.next;
    std::int32_t* const best = t.best;
    PrunedStacks& p = t.pruned;
    const int depth = share.depth;

    int n = base;
    int s;
    std::int32_t rootStart = t.nodes;  // the nodes made before the root move in hand
    if (from == nullptr) {
        pos = *share.root;
        buildLineMasks(pos, t.masks);
        s = pos[sideToMove];
        best[0] = kNoScore;
        p.count[0] = share.rootList->entryCount;
        p.reach[0] = 0;
        p.cellsPart[0] = cellsHash(pos);
        p.split[0] = nullptr;
        p.enclosing[0] = nullptr;
        next[0] = claimRootMove(share);
    } else {
        if (share.stop.load(std::memory_order_relaxed)) return false;
        restoreFrom(t, *from);
        s = from->side;
        const int count = from->count.load(std::memory_order_relaxed);
        MoveList& list = t.lists[base];
        list.entryCount = from->list.entryCount;
        for (int k = 0; k < count; ++k) list.entries[from->order[k]] = from->list.entries[from->order[k]];
        std::memcpy(t.ordering.killers[base], from->killers[base],
                    sizeof(t.ordering.killers[0]) * (kSearchPlies - base));
        p.cellsPart[base] = from->cellsPart;
        p.split[base] = from;
        p.enclosing[base] = from->parent.load(std::memory_order_relaxed);
        p.alpha[base] = from->alpha.load(std::memory_order_relaxed);
        p.beta[base] = from->beta;
        p.count[base] = count;
        best[base] = kNoScore;
        p.bestMove[base] = -1;
        p.again[base] = false;
        p.listed[base] = true;
        p.reach[base] = base;
        next[base] = claimSplitMove(*from);
    }

    SplitPoint* cut = nullptr;
    for (;;) {
        if (next[n] < p.count[n]) {
            if (++t.nodes % kClockInterval == 0 && timeIsUp(t, share)) return false;
            SplitPoint* const sp = shared ? p.split[n] : nullptr;
            // A record above cut off: what this thread does below it is of no use any more.
            if (shared && depth - n >= kTableFrom) {
                cut = cutOffAt(sp != nullptr ? sp : p.enclosing[n]);
                if (cut != nullptr) goto abandon;
            }
            int index;
            if (n == 0) {
                index = next[0];
            } else if (p.again[n]) {
                index = p.made[n];
            } else if (!p.listed[n]) {
                index = preListed(p.preCount[n] - 1);
            } else if (sp != nullptr) {
                index = sp->order[next[n]];
                // Another thread's values may have raised the ply's alpha since.
                const int sharedAlpha = sp->alpha.load(std::memory_order_relaxed);
                if (sharedAlpha > p.alpha[n]) p.alpha[n] = sharedAlpha;
            } else if (shared && next[n] > 0 && depth - n >= kSplitFrom && p.count[n] - next[n] >= 2 &&
                       share.idle.load(std::memory_order_relaxed) > 0) {
                // Its first move searched, the ply is shared out with the moves left.
                SplitPoint& record = t.splits[n];
                record.fields = pos.fields;
                record.rules = pos.rules;
                record.masks = t.masks;
                const MoveList& list = t.lists[n];
                const int left = p.count[n] - next[n];
                for (int k = 0; k < left; ++k) {
                    const int i = takeMove(p.order[n]);
                    record.order[k] = static_cast<std::uint8_t>(i);
                    record.list.entries[i] = list.entries[i];
                }
                record.list.entryCount = list.entryCount;
                std::memcpy(record.killers[n], t.ordering.killers[n], sizeof(record.killers[0]) * (kSearchPlies - n));
                record.cellsPart = p.cellsPart[n];
                record.ply = n;
                record.side = s;
                record.beta = p.beta[n];
                record.owner = t.thread;
                openSplit(record, left, p.alpha[n], p.enclosing[n]);
                t.openSplits.fetch_or(std::uint64_t{1} << n, std::memory_order_relaxed);
                wakeSleepers(share);
                p.split[n] = &record;
                p.count[n] = left;
                next[n] = 0;  // the owner's own first claim, taken before anyone could join
                index = record.order[0];
            } else {
                index = takeMove(p.order[n]);
            }
            p.made[n] = index;
            makeSearchMove(pos, t.masks, entryAt(t, share, n, index), t.undo[n]);
            // Only positions that use the table need their key, and only their parents the
            // cells' part it is made from.
            if (depth - n - 1 >= kTableFrom) p.cellsPart[n + 1] = madeCellsHash(p.cellsPart[n], pos, t.undo[n]);
            if (shared) {
                p.enclosing[n + 1] = p.split[n] != nullptr ? p.split[n] : p.enclosing[n];
                p.split[n + 1] = nullptr;
            }
            ++n;
            s = 1 - s;
            if (n > t.reached) t.reached = n;
            p.reach[n] = n;
            // Every move after a ply's first is first tried with a null window, which
            // only tells whether it beats the best so far; one that does is searched again
            // with the full window for its value. Ply 0 gives every move the full window.
            p.scouted[n - 1] = n >= 2 && (next[n - 1] > 0 || (shared && p.split[n - 1] != nullptr)) &&
                               !p.again[n - 1] && p.alpha[n - 1] > -kInfinity;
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
                int tableKey = -1;
                int tableFirst = -1;
                TableEntry e;
                if (remaining >= kTableFrom) p.key[n] = positionKey(p.cellsPart[n], pos);
                if (remaining >= kTableFrom && share.table->probe(p.key[n], remaining, e)) {
                    if (usable(e, remaining, p.alpha[n], p.beta[n])) {
                        best[n] = e.value;
                        p.reach[n] = n + e.reach;
                        if (p.reach[n] > t.reached) t.reached = p.reach[n];
                        goto finished;
                    }
                    if (e.move != 0xFF) {
                        tableKey = e.move;
                        tableFirst = e.moveFirst;
                    }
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
                    if (!scoreFrontier(t, share, n)) return false;
                    goto finished;
                }
                next[n] = 0;
                best[n] = kNoScore;
                p.bestMove[n] = -1;
                p.again[n] = false;
                // The table's move and the killers, while they are moves here, are tried before
                // the moves are listed: one of them cuts the ply off more often than not, and then
                // the moves never are.
                if (pos[stage] == KasMove) {
                    p.tableKey[n] = tableKey;
                    p.tableFirst[n] = tableFirst;
                    p.prePhase[n] = 0;
                    p.preCount[n] = 0;
                    if (nextPreListed(t, n)) {
                        p.listed[n] = false;
                        p.count[n] = kMoveListRoom;
                        continue;
                    }
                }
                MoveList& list = t.lists[n];
                generateMovesFromMasks(pos, t.masks, list, p.order[n].gain);
                if (list.entryCount == 0) {
                    best[n] = gameEndScore(pos, s);
                    goto finished;
                }
                listMoves(t, share, n, tableKey >= 0 ? indexOf(list, tableKey, tableFirst) : -1);
                continue;
            }
        } else if (n == base) {
            // The root moves, or this helper's claims, have run out.
            return true;
        } else {
            // Every move of ply n was searched, or one cut the rest off.
            if (SplitPoint* const sp = shared ? p.split[n] : nullptr) {
                // Once the helpers are done, the ply's value is the best handed in by anyone.
                closeSplit(*sp);
                const bool ok = waitForHelpers(t, share, *sp, true);
                t.openSplits.fetch_and(~(std::uint64_t{1} << n), std::memory_order_relaxed);
                p.split[n] = nullptr;
                if (!ok) return false;
                // The helpers gave up their moves if a record above was cut: the value
                // would lack them.
                cut = cutOffAt(p.enclosing[n]);
                if (cut != nullptr) goto abandon;
                const std::int32_t sharedBest = sp->best.load(std::memory_order_relaxed);
                if (valueOfBest(sharedBest) > best[n]) {
                    best[n] = valueOfBest(sharedBest);
                    p.bestMove[n] = moveOfBest(sharedBest);
                }
                const int sharedReach = sp->reach.load(std::memory_order_relaxed);
                if (sharedReach > p.reach[n]) p.reach[n] = sharedReach;
            }
            if (depth - n >= kTableFrom) {
                const MoveEntry* bestEntry = p.bestMove[n] == -1 ? nullptr : &entryAt(t, share, n, p.bestMove[n]);
                share.table->store(p.key[n], depth - n, best[n], boundOf(best[n], p.alphaAtEntry[n], p.beta[n]),
                                   bestEntry != nullptr ? bestEntry->key : -1,
                                   bestEntry != nullptr ? bestEntry->cells[0] : -1, p.reach[n] - n);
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
        SplitPoint* const sp = shared ? p.split[n] : nullptr;
        if (n == 0) {
            share.rootScores[p.made[0]] = v;
            share.rootNodes[p.made[0]] = t.nodes - rootStart;
        } else if (sp != nullptr) {
            handInSplitValue(*sp, v, p.made[n], v > p.alpha[n] && v < p.beta[n], v >= p.beta[n], childReach);
        }
        if (v > best[n]) {
            best[n] = v;
            p.bestMove[n] = p.made[n];
        }
        if (n >= 1 && v > p.alpha[n]) p.alpha[n] = v;
        if (n >= 2 && best[n] >= p.beta[n]) {
            noteCutoff(t.ordering, n, entryAt(t, share, n, p.made[n]), depth - n);
            next[n] = p.count[n];
        } else if (n == 0) {
            next[0] = claimRootMove(share);
            rootStart = t.nodes;
        } else if (sp != nullptr) {
            next[n] = claimSplitMove(*sp);
        } else {
            ++next[n];
            if (!p.listed[n] && !nextPreListed(t, n)) {
                // None of the moves tried cut the ply off: the rest are listed after all, and
                // those tried taken out.
                MoveList& list = t.lists[n];
                generateMovesFromMasks(pos, t.masks, list, p.order[n].gain);
                listMoves(t, share, n, -1);
                for (int k = 0; k < p.preCount[n]; ++k) {
                    const int i = indexOf(list, p.preEntry[n][k].key, p.preEntry[n][k].cells[0]);
                    if (i >= 0) {
                        p.order[n].rank[i] = 0;
                    } else {
                        --next[n];  // (never: the masks found it a move)
                    }
                }
            }
        }
        continue;
    }
    abandon : {
        // `cut` was cut off. The records this thread opened below it are closed, their
        // helpers gone; then the thread goes on from the cut ply if it is its own, or
        // leaves the record it was helping with.
        const bool own = cut->owner == t.thread && cut->ply > base;
        const int keep = own ? cut->ply : base;
        for (int k = n; k > keep; --k) {
            SplitPoint* const record = p.split[k];
            if (record == nullptr) continue;
            closeSplit(*record);
            if (!waitForHelpers(t, share, *record, false)) return false;
            t.openSplits.fetch_and(~(std::uint64_t{1} << k), std::memory_order_relaxed);
            p.split[k] = nullptr;
        }
        if (!own) return true;
        restoreFrom(t, *cut);
        n = keep;
        s = cut->side;
        next[n] = p.count[n];
        p.again[n] = false;
    }
    }
}

}  // namespace

void prunedWalk(SearchStacks& t, SearchShare& share) {
    for (SplitPoint*& sp : t.pruned.split) sp = nullptr;
    if (share.threads == 1) {
        walkFrom<false>(t, share, 0, nullptr);
        return;
    }
    bool ok = walkFrom<true>(t, share, 0, nullptr);
    // No root move left: the thread helps wherever a ply is shared out, and sleeps while
    // none is, until no thread searches any more.
    share.idle.fetch_add(1, std::memory_order_relaxed);
    if (share.busy.fetch_sub(1, std::memory_order_seq_cst) == 1) wakeSleepers(share);  // the last one out
    while (ok && !stopped(share)) {
        const std::uint32_t signal = share.signal.load(std::memory_order_seq_cst);
        std::uint32_t seen;
        if (SplitPoint* sp = findSplit(share, t.thread, nullptr, seen)) {
            share.busy.fetch_add(1, std::memory_order_seq_cst);
            ok = help(t, share, *sp, seen, nullptr);
            if (share.busy.fetch_sub(1, std::memory_order_seq_cst) == 1) wakeSleepers(share);
            continue;
        }
        if (share.busy.load(std::memory_order_seq_cst) == 0) break;
        sleepOnSignal(share, signal);
    }
    share.idle.fetch_sub(1, std::memory_order_relaxed);
    closeOpenRecords(t);
}

}  // namespace otak
