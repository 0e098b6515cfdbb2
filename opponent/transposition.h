// The transposition table of the pruned walk: values of positions already searched,
// kept with the remaining depth they were searched to and whether they are exact or only
// a bound, so that a value is reused only where it is the very value the full-width walk
// would find. Each search has its own, allocated when the search is made and then only
// filled and overwritten.
//
// One table serves every thread of its search, so that what one thread learns about a position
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
    // Its best move, for ordering, by its key and its first captured cell (0xFF: none), so
    // that it can be tried before the position's moves are listed.
    std::uint8_t move;
    std::uint8_t moveFirst;
    std::uint8_t reach;  // deepest ply below this position that its search reached
    std::uint8_t age;    // the walk that wrote it
};

// Buckets of two entries: the first keeps the deeper search of this walk, the second takes
// whatever comes. Positions searched to the shallowest depth that is stored are the most
// numerous and the least worth, and are looked up far more often than the rest: they have
// a small table of their own (1 MiB), which the processor's caches and address
// translation keep close, so that they neither wait for memory nor push the deeper ones
// out of the large table (16 MiB).
class TranspositionTable {
public:
    // Allocates the table in one block aligned to a large page, tells `adviseMemory` (if any)
    // of it before anything is written, then clears it.
    explicit TranspositionTable(void (*adviseMemory)(std::span<std::byte>) = nullptr);
    ~TranspositionTable();
    TranspositionTable(const TranspositionTable&) = delete;
    TranspositionTable& operator=(const TranspositionTable&) = delete;

    // The entry stored for `key` into `found`; false when there is none.
    bool probe(std::uint64_t key, int depth, TableEntry& found);

    // `moveKey` -1 for none.
    void store(std::uint64_t key, int depth, int value, Bound bound, int moveKey, int moveFirst, int reach);

    // Asks the processor to bring the entry for `key` and `depth` into its cache, for a
    // probe soon after: the table is far larger than the caches, and a probe that waits for
    // memory costs more than a whole node.
    void prefetch(std::uint64_t key, int depth) const { __builtin_prefetch(bucketOf(key, depth)); }

    // A new search begins: entries of earlier searches give way first. Never while one runs.
    void age() {
        if (++currentAge_ == 0) currentAge_ = 1;
    }

    // Forgets everything.
    void clear();

    // The table's memory. Its size is well beyond what the processor's address translation
    // keeps at hand in ordinary pages, so its owner may ask the system to back it with large
    // pages before it is first written.
    std::span<std::byte> memory() { return {block_, blockSize_}; }

    struct Slot {
        std::uint64_t check;  // the key mixed with the data
        std::uint64_t data;
    };

private:
    static constexpr std::uint64_t kEntries = std::uint64_t{1} << 20;
    static constexpr std::uint64_t kNearEntries = std::uint64_t{1} << 16;
    static constexpr int kNearDepth = 3;

    Slot* bucketOf(std::uint64_t key, int depth) const {
        return depth <= kNearDepth ? &nearTable_[(key & (kNearEntries / 2 - 1)) * 2]
                                   : &table_[(key & (kEntries / 2 - 1)) * 2];
    }

    std::byte* block_;
    std::size_t blockSize_;
    Slot* table_;
    Slot* nearTable_;
    std::uint8_t currentAge_ = 1;
};

}  // namespace otak
