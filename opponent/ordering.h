// Move ordering for the pruned walk: the better a move is tried first, the sooner the
// ply above can stop looking. Order never changes a value, only how much is searched.
#pragma once

#include <cstdint>

#include "opponent/search.h"

namespace otak {

// What a search thread has learnt about good moves: the two moves that last cut off at
// each ply (killers), and how often each move has cut off, weighted by depth (history).
struct OrderingTables {
    std::int32_t killers[kSearchPlies][2];
    std::int32_t history[kCellCount][kCellCount];
};

// Points the move captures in `position` (the position whose list holds it).
int moveGain(const BoardState& position, const MoveEntry& entry);

// The order in which a ply tries its moves, taken one at a time: a ply that cuts off
// after its first move or two never pays for sorting the rest.
struct MoveOrder {
    // One per entry, each unique: the move's rank above, its list index in the low bits so
    // that equal ranks keep the list's own order. The first `taken` are in order.
    std::uint32_t rank[kMoveListRoom];
    std::int32_t gain[kMoveListRoom];  // points each entry captures, by list index
    int count;
};

// Ranks the list's entries for `order`: the table's move first, then by points captured
// (the two moves that last cut off at this ply counting two points more), then by how
// often the move has cut off before. `tableMove` is -1 when there is none.
void orderMoves(const OrderingTables& tables, const BoardState& position, const MoveList& list, int ply, int tableMove,
                MoveOrder& order);

// The list index of the k-th move in order, once moves 0 .. k-1 were taken.
inline int takeMove(MoveOrder& order, int k) {
    std::uint32_t* const rank = order.rank;
    int top = k;
    for (int j = k + 1; j < order.count; ++j) {
        if (rank[j] > rank[top]) top = j;
    }
    const std::uint32_t r = rank[top];
    rank[top] = rank[k];
    rank[k] = r;
    return kMoveListRoom - 1 - static_cast<int>(r & 63);
}

// A move cut off the rest of its ply, `remaining` plies above the horizon.
void noteCutoff(OrderingTables& tables, int ply, const MoveEntry& entry, int remaining);

// Forgets killers and history.
void resetOrdering(OrderingTables& tables);

}  // namespace otak
