// The transposition table of the pruned walk: values of positions already searched,
// kept with the remaining depth they were searched to and whether they are exact or only
// a bound, so that a value is reused only where it is the very value the full-width walk
// would find. Each search thread has a table of its own, made before any search and
// filled and overwritten, never allocated while searching.
#pragma once

#include <cstdint>

namespace otak {

enum class Bound : std::uint8_t { Exact = 1, Lower = 2, Upper = 3 };

struct TableEntry {
    std::uint64_t key;
    std::int16_t value;
    std::uint8_t depth;  // remaining depth searched; 0 marks an empty slot
    Bound bound;
    std::uint8_t move;   // index in the position's list of its best move, for ordering
    std::uint8_t reach;  // deepest ply below this position that its search reached
    std::uint8_t age;    // the walk that wrote it
    std::uint8_t unused;
};
static_assert(sizeof(TableEntry) == 16);

// 2^20 entries (16 MiB) in buckets of two: the first keeps the deeper search of this
// walk, the second takes whatever comes.
constexpr std::uint64_t kTableEntries = std::uint64_t{1} << 20;

struct TranspositionTable {
    TableEntry* entries;  // kTableEntries of them
    std::uint8_t currentAge = 1;
};

// The stored entry for `key`, or nullptr.
const TableEntry* probeTable(const TranspositionTable& table, std::uint64_t key);

void storeTable(TranspositionTable& table, std::uint64_t key, int depth, int value, Bound bound, int move, int reach);

// A new walk begins: entries of earlier walks give way first.
void ageTable(TranspositionTable& table);

// Forgets everything.
void clearTable(TranspositionTable& table);

}  // namespace otak
