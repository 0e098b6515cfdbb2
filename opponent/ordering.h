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

// Writes into `order` the indices of the list's entries, best first: the table's move,
// then by points captured (the two moves that last cut off at this ply counting two
// points more), then by how often the move has cut off before. `tableMove` is -1 when
// there is none.
void orderMoves(const OrderingTables& tables, const BoardState& position, const MoveList& list, int ply, int tableMove,
                std::uint8_t* order);

// A move cut off the rest of its ply, `remaining` plies above the horizon.
void noteCutoff(OrderingTables& tables, int ply, const MoveEntry& entry, int remaining);

// Forgets killers and history.
void resetOrdering(OrderingTables& tables);

}  // namespace otak
