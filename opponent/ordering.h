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
    // One per entry, by list index, each unique: the move's rank above, its list index in
    // the low six bits so that equal ranks keep the list's own order; 0 once taken.
    std::uint32_t rank[kMoveListRoom];
    std::int32_t gain[kMoveListRoom];  // points each entry captures, by list index
    int count;
};

// Ranks the list's entries for `order`, whose gains the move generator filled: the table's
// move first, then by points captured (the two moves that last cut off at this ply
// counting two points more), then by how often the move has cut off before. `tableMove`
// is -1 when there is none.
void orderMoves(const OrderingTables& tables, const MoveList& list, int ply, int tableMove, MoveOrder& order);

// The list index of the best move not taken yet, which is taken. A plain running maximum,
// without a branch on the ranks (which the processor could not foresee).
inline int takeMove(MoveOrder& order) {
    std::uint32_t top = 0;
    for (int j = 0; j < order.count; ++j) top = order.rank[j] > top ? order.rank[j] : top;
    const int index = kMoveListRoom - 1 - static_cast<int>(top & 63);
    order.rank[index] = 0;
    return index;
}

// A move is known across positions by its key and its first captured cell (its id): the
// same landing with the same capture in a sibling position is very likely as strong there.
inline std::int32_t moveId(int key, int first) { return key * 256 + (first & 0xFF); }
inline int keyOfId(std::int32_t id) { return id >> 8; }
inline int firstOfId(std::int32_t id) { return id & 0xFF; }
constexpr std::int32_t kNoKiller = -1;

template <typename Tables>
inline auto& historyOf(Tables& tables, int key, int first) {
    return tables.history[key >= 0 && key < kCellCount ? key : 0][first >= 0 && first < kCellCount ? first : 0];
}

// Its rank at ply `ply`, without the list index: by points captured (the two moves that
// last cut off at this ply counting two points more), then by how often it has cut off.
// (Inline: the frontier ranks every move of a position it may leave after one.)
inline std::uint32_t moveRank(const OrderingTables& tables, int ply, int key, int first, int gain) {
    const std::int32_t id = moveId(key, first);
    std::uint32_t r = static_cast<std::uint32_t>(gain) << 20;
    if (id == tables.killers[ply][0] || id == tables.killers[ply][1]) r += 2 << 20;
    const std::int32_t h = historyOf(tables, key, first);
    return r + (h < (1 << 18) ? h : (1 << 18) - 1);
}
constexpr std::uint32_t kTableMoveRank = (1u << 26) - 1;  // above any capture's rank

// A move cut off the rest of its ply, `remaining` plies above the horizon.
void noteCutoff(OrderingTables& tables, int ply, const MoveEntry& entry, int remaining);
void noteCutoff(OrderingTables& tables, int ply, int key, int first, int remaining);

// Forgets killers and history.
void resetOrdering(OrderingTables& tables);

}  // namespace otak
