#include "opponent/ordering.h"

#include <cstring>

namespace otak {

namespace {

// A move is known across positions by its key and its first captured cell: the same
// landing with the same capture in a sibling position is very likely as strong there.
inline std::int32_t moveId(const MoveEntry& e) { return e.key * 256 + (e.cells[0] & 0xFF); }

template <typename Tables>
inline auto& historyOf(Tables& tables, const MoveEntry& e) {
    const int key = e.key >= 0 && e.key < kCellCount ? e.key : 0;
    const int first = e.cells[0] >= 0 && e.cells[0] < kCellCount ? e.cells[0] : 0;
    return tables.history[key][first];
}

}  // namespace

int moveGain(const BoardState& position, const MoveEntry& entry) {
    int gain = 0;
    for (int k = 0; k < entry.cellCount; ++k) gain += pieceValue(position[cells + entry.cells[k]]);
    return gain;
}

void orderMoves(const OrderingTables& tables, const BoardState& position, const MoveList& list, int ply, int tableMove,
                MoveOrder& order) {
    static_assert(kMoveListRoom <= 64, "a list index must fit the rank's low six bits");
    const int count = list.entryCount;
    order.count = count;
    for (int i = 0; i < count; ++i) {
        const MoveEntry& e = list.entries[i];
        const std::int32_t id = moveId(e);
        const int gain = moveGain(position, e);
        order.gain[i] = gain;
        std::uint32_t r = static_cast<std::uint32_t>(gain) << 20;
        // A move that lately cut off in a sibling counts as two points more.
        if (id == tables.killers[ply][0] || id == tables.killers[ply][1]) r += 2 << 20;
        const std::int32_t h = historyOf(tables, e);
        r += h < (1 << 18) ? h : (1 << 18) - 1;
        if (i == tableMove) r = (1u << 26) - 1;  // above any capture's rank
        // The earlier entry wins a tie: the higher low bits.
        order.rank[i] = r << 6 | static_cast<std::uint32_t>(kMoveListRoom - 1 - i);
    }
}

void noteCutoff(OrderingTables& tables, int ply, const MoveEntry& entry, int remaining) {
    const std::int32_t id = moveId(entry);
    if (tables.killers[ply][0] != id) {
        tables.killers[ply][1] = tables.killers[ply][0];
        tables.killers[ply][0] = id;
    }
    std::int32_t& h = historyOf(tables, entry);
    h += remaining * remaining;
    if (h > (1 << 24)) {
        for (auto& row : tables.history) {
            for (std::int32_t& v : row) v >>= 1;
        }
    }
}

void resetOrdering(OrderingTables& tables) {
    std::memset(tables.killers, 0xFF, sizeof tables.killers);
    std::memset(tables.history, 0, sizeof tables.history);
}

}  // namespace otak
