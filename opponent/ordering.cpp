/*
 * Packs captured points, killers and history into one number per move for takeMove to pick from;
 * cutoffs passed to noteCutoff raise those moves' later ranks until resetOrdering clears them.
 */
#include "opponent/ordering.h"

#include <cstring>

namespace otak {

int moveGain(const BoardState& position, const MoveEntry& entry) {
    int gain = 0;
    for (int k = 0; k < entry.cellCount; ++k) gain += pieceValue(position[cells + entry.cells[k]]);
    return gain;
}

void orderMoves(const OrderingTables& tables, const MoveList& list, int ply, int tableMove, MoveOrder& order) {
    static_assert(kMoveListRoom <= 64, "a list index must fit the rank's low six bits");
    const int count = list.entryCount;
    order.count = count;
    for (int i = 0; i < count; ++i) {
        const MoveEntry& e = list.entries[i];
        // A killer capturing 3 points gets (3 + 2) << 20 plus its capped history. Ranks must fit
        // 26 bits, as the shift by six below uses up the rest of the 32.
        const std::uint32_t r =
            i == tableMove ? kTableMoveRank : moveRank(tables, ply, e.key, e.cells[0], order.gain[i]);
        // The earlier entry wins a tie: the higher low bits.
        order.rank[i] = r << 6 | static_cast<std::uint32_t>(kMoveListRoom - 1 - i);
    }
}

void noteCutoff(OrderingTables& tables, int ply, const MoveEntry& entry, int remaining) {
    noteCutoff(tables, ply, entry.key, entry.cells[0], remaining);
}

void noteCutoff(OrderingTables& tables, int ply, int key, int first, int remaining) {
    const std::int32_t id = moveId(key, first);
    // Skips a repeat of the newest killer, which would otherwise fill both slots.
    if (tables.killers[ply][0] != id) {
        tables.killers[ply][1] = tables.killers[ply][0];
        tables.killers[ply][0] = id;
    }
    std::int32_t& h = historyOf(tables, key, first);
    h += remaining * remaining;
    // Halving the whole table roughly keeps the moves' proportions while holding the sums far
    // below overflow.
    if (h > (1 << 24)) {
        for (auto& row : tables.history) {
            for (std::int32_t& v : row) v >>= 1;
        }
    }
}

void resetOrdering(OrderingTables& tables) {
    std::memset(tables.killers, 0xFF, sizeof tables.killers);  // kNoKiller
    std::memset(tables.history, 0, sizeof tables.history);
}

}  // namespace otak
