#include "transposition.h"

#include <cstring>

namespace otak {

namespace {

// 2^20 entries (16 MiB) in buckets of two: the first keeps the deeper search of this
// walk, the second takes whatever comes.
constexpr std::uint64_t kEntries = std::uint64_t{1} << 20;
constexpr std::uint64_t kBucketMask = kEntries / 2 - 1;

TableEntry table[kEntries];
std::uint8_t currentAge = 1;

inline TableEntry* bucketOf(std::uint64_t key) { return &table[(key & kBucketMask) * 2]; }

}  // namespace

const TableEntry* probeTable(std::uint64_t key) {
    const TableEntry* bucket = bucketOf(key);
    if (bucket[0].key == key && bucket[0].depth != 0) return &bucket[0];
    if (bucket[1].key == key && bucket[1].depth != 0) return &bucket[1];
    return nullptr;
}

void storeTable(std::uint64_t key, int depth, int value, Bound bound, int move, int reach) {
    TableEntry* bucket = bucketOf(key);
    TableEntry* slot;
    if (bucket[1].key == key) {
        slot = &bucket[1];
    } else if (bucket[0].key == key || bucket[0].age != currentAge || depth >= bucket[0].depth) {
        slot = &bucket[0];
    } else {
        slot = &bucket[1];
    }
    slot->key = key;
    slot->value = static_cast<std::int16_t>(value);
    slot->depth = static_cast<std::uint8_t>(depth);
    slot->bound = bound;
    slot->move = static_cast<std::uint8_t>(move < 0 ? 0xFF : move);
    slot->reach = static_cast<std::uint8_t>(reach);
    slot->age = currentAge;
}

void ageTable() {
    if (++currentAge == 0) currentAge = 1;
}

void clearTable() { std::memset(table, 0, sizeof table); }

}  // namespace otak
