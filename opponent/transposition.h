// The transposition table of the pruned walk: values of positions already searched,
// kept with the remaining depth they were searched to and whether they are exact or only
// a bound, so that a value is reused only where it is the very value the full-width walk
// would find. Static storage, filled and overwritten, never allocated.
//
// One table serves every search thread, so that what one thread learns about a position
// another thread meets is not lost. Each entry is two 64-bit words, written and read
// whole but without a lock: the first holds the key mixed with the second, so an entry
// that another thread was writing while it was read (one word old, one new) does not
// match its key and counts as no entry. A value found is therefore always a value some
// thread stored for that very position, and as exact as it was there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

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
};

// The entry stored for `key` into `found`; false when there is none.
bool probeTable(std::uint64_t key, int depth, TableEntry& found);

void storeTable(std::uint64_t key, int depth, int value, Bound bound, int move, int reach);

// Asks the processor to bring the entry for `key` and `depth` into its cache, for a probe
// soon after: the table is far larger than the caches, and a probe that waits for memory
// costs more than a whole node.
void prefetchTable(std::uint64_t key, int depth);

// A new search begins: entries of earlier searches give way first. Never while one runs.
void ageTable();

// Forgets everything (tests and tools that want a cold start).
void clearTable();

// The table's memory: static, never moved, untouched until the first search or clearTable.
// Its size is well beyond what the processor's address translation keeps at hand in
// ordinary pages, so a program may ask the system to back it with large pages before then.
std::span<std::byte> tableMemory();

}  // namespace otak
