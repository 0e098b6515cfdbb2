#include "opponent/transposition.h"

#include <atomic>
#include <cstring>

namespace otak {

namespace {

// Buckets of two entries: the first keeps the deeper search of this walk, the second takes
// whatever comes. Positions searched to the shallowest depth that is stored are the most
// numerous and the least worth, and are looked up far more often than the rest: they have
// a small table of their own (1 MiB), which the processor's caches and address
// translation keep close, so that they neither wait for memory nor push the deeper ones
// out of the large table (16 MiB).
constexpr std::uint64_t kEntries = std::uint64_t{1} << 20;
constexpr std::uint64_t kNearEntries = std::uint64_t{1} << 16;
constexpr int kNearDepth = 3;

struct Slot {
    std::uint64_t check;  // the key mixed with the data
    std::uint64_t data;
};
static_assert(sizeof(Slot) == 16);

// One block, so that a program can hand it to the system whole (tableMemory). A bucket
// (two slots, 32 bytes) never straddles two cache lines.
struct Storage {
    Slot table[kEntries];
    Slot nearTable[kNearEntries];
};
alignas(64) Storage storage;
Slot (&table)[kEntries] = storage.table;
Slot (&nearTable)[kNearEntries] = storage.nearTable;
std::uint8_t currentAge = 1;

inline Slot* bucketOf(std::uint64_t key, int depth) {
    return depth <= kNearDepth ? &nearTable[(key & (kNearEntries / 2 - 1)) * 2]
                               : &table[(key & (kEntries / 2 - 1)) * 2];
}

inline TableEntry read(Slot& slot) {
    const std::uint64_t check = std::atomic_ref<std::uint64_t>(slot.check).load(std::memory_order_relaxed);
    const std::uint64_t data = std::atomic_ref<std::uint64_t>(slot.data).load(std::memory_order_relaxed);
    TableEntry e;
    e.key = check ^ data;
    e.value = static_cast<std::int16_t>(data & 0xFFFF);
    e.depth = static_cast<std::uint8_t>(data >> 16);
    e.bound = static_cast<Bound>(data >> 24 & 0xFF);
    e.move = static_cast<std::uint8_t>(data >> 32);
    e.reach = static_cast<std::uint8_t>(data >> 40);
    e.age = static_cast<std::uint8_t>(data >> 48);
    return e;
}

inline void write(Slot& slot, const TableEntry& e) {
    const std::uint64_t data = static_cast<std::uint64_t>(static_cast<std::uint16_t>(e.value)) |
                               static_cast<std::uint64_t>(e.depth) << 16 |
                               static_cast<std::uint64_t>(static_cast<std::uint8_t>(e.bound)) << 24 |
                               static_cast<std::uint64_t>(e.move) << 32 | static_cast<std::uint64_t>(e.reach) << 40 |
                               static_cast<std::uint64_t>(e.age) << 48;
    std::atomic_ref<std::uint64_t>(slot.check).store(e.key ^ data, std::memory_order_relaxed);
    std::atomic_ref<std::uint64_t>(slot.data).store(data, std::memory_order_relaxed);
}

}  // namespace

void prefetchTable(std::uint64_t key, int depth) { __builtin_prefetch(bucketOf(key, depth)); }

bool probeTable(std::uint64_t key, int depth, TableEntry& found) {
    Slot* bucket = bucketOf(key, depth);
    for (int k = 0; k < 2; ++k) {
        const TableEntry e = read(bucket[k]);
        if (e.key == key && e.depth != 0) {
            found = e;
            return true;
        }
    }
    return false;
}

void storeTable(std::uint64_t key, int depth, int value, Bound bound, int move, int reach) {
    Slot* bucket = bucketOf(key, depth);
    const TableEntry first = read(bucket[0]);
    const TableEntry second = read(bucket[1]);
    Slot* slot;
    if (second.key == key) {
        slot = &bucket[1];
    } else if (first.key == key || first.age != currentAge || depth >= first.depth) {
        slot = &bucket[0];
    } else {
        slot = &bucket[1];
    }
    write(*slot, {key, static_cast<std::int16_t>(value), static_cast<std::uint8_t>(depth), bound,
                  static_cast<std::uint8_t>(move < 0 ? 0xFF : move), static_cast<std::uint8_t>(reach), currentAge});
}

std::span<std::byte> tableMemory() { return std::as_writable_bytes(std::span(&storage, 1)); }

void ageTable() {
    if (++currentAge == 0) currentAge = 1;
}

void clearTable() { std::memset(&storage, 0, sizeof storage); }

}  // namespace otak
