#include "transposition.h"

#include <cstring>

namespace otak {

namespace {

constexpr std::uint64_t kBucketMask = kTableEntries / 2 - 1;

inline TableEntry* bucketOf(const TranspositionTable& table, std::uint64_t key) {
    return &table.entries[(key & kBucketMask) * 2];
}

}  // namespace

const TableEntry* probeTable(const TranspositionTable& table, std::uint64_t key) {
    const TableEntry* bucket = bucketOf(table, key);
    if (bucket[0].key == key && bucket[0].depth != 0) return &bucket[0];
    if (bucket[1].key == key && bucket[1].depth != 0) return &bucket[1];
    return nullptr;
}

void storeTable(TranspositionTable& table, std::uint64_t key, int depth, int value, Bound bound, int move, int reach) {
    TableEntry* bucket = bucketOf(table, key);
    TableEntry* slot;
    if (bucket[1].key == key) {
        slot = &bucket[1];
    } else if (bucket[0].key == key || bucket[0].age != table.currentAge || depth >= bucket[0].depth) {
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
    slot->age = table.currentAge;
}

void ageTable(TranspositionTable& table) {
    if (++table.currentAge == 0) table.currentAge = 1;
}

void clearTable(TranspositionTable& table) { std::memset(table.entries, 0, kTableEntries * sizeof(TableEntry)); }

}  // namespace otak
