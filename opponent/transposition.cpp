/*
 * Packs search results into 16-byte slots and keeps them in one block that holds the large table
 * followed by the near one. The depth passed in chooses the table and the key's low bits the
 * bucket, so a probe finds only what was stored on the same side of the near-depth limit. Both
 * probe and store go through read and write, which alone know the bit layout.
 */
#include "opponent/transposition.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace otak {

namespace {

using Slot = TranspositionTable::Slot;
static_assert(sizeof(Slot) == 16);

// The block starts on a large page and fills whole ones, so that the system can back all of
// it with large pages; a bucket (two slots, 32 bytes) never straddles two cache lines.
constexpr std::size_t kLargePage = std::size_t{2} << 20;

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
    e.moveFirst = static_cast<std::uint8_t>(data >> 56);
    return e;
}

inline void write(Slot& slot, const TableEntry& e) {
    // The value passes through uint16_t first: -2 must become 0xFFFE, since sign extension would
    // set every bit of the fields above it.
    const std::uint64_t data = static_cast<std::uint64_t>(static_cast<std::uint16_t>(e.value)) |
                               static_cast<std::uint64_t>(e.depth) << 16 |
                               static_cast<std::uint64_t>(static_cast<std::uint8_t>(e.bound)) << 24 |
                               static_cast<std::uint64_t>(e.move) << 32 | static_cast<std::uint64_t>(e.reach) << 40 |
                               static_cast<std::uint64_t>(e.age) << 48 | static_cast<std::uint64_t>(e.moveFirst) << 56;
    std::atomic_ref<std::uint64_t>(slot.check).store(e.key ^ data, std::memory_order_relaxed);
    std::atomic_ref<std::uint64_t>(slot.data).store(data, std::memory_order_relaxed);
}

}  // namespace

TranspositionTable::TranspositionTable(void (*adviseMemory)(std::span<std::byte>)) {
    const std::size_t bytes = (kEntries + kNearEntries) * sizeof(Slot);
    // Rounds up to whole large pages, as aligned_alloc wants a multiple of the alignment: 17 MiB
    // of slots take 18 MiB.
    blockSize_ = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    block_ = static_cast<std::byte*>(std::aligned_alloc(kLargePage, blockSize_));
    if (block_ == nullptr) throw std::bad_alloc();
    table_ = reinterpret_cast<Slot*>(block_);
    nearTable_ = table_ + kEntries;
    if (adviseMemory != nullptr) adviseMemory(memory());
    clear();
}

TranspositionTable::~TranspositionTable() { std::free(block_); }

bool TranspositionTable::probe(std::uint64_t key, int depth, TableEntry& found) {
    Slot* bucket = bucketOf(key, depth);
    for (int k = 0; k < 2; ++k) {
        const TableEntry e = read(bucket[k]);
        // A cleared slot decodes to key 0, so the depth test keeps a real key of 0 from matching
        // it. The entry's depth may differ from the one asked for; the caller must compare.
        if (e.key == key && e.depth != 0) {
            found = e;
            return true;
        }
    }
    return false;
}

void TranspositionTable::store(std::uint64_t key, int depth, int value, Bound bound, int moveKey, int moveFirst,
                               int reach) {
    Slot* bucket = bucketOf(key, depth);
    const TableEntry first = read(bucket[0]);
    const TableEntry second = read(bucket[1]);
    Slot* slot;
    // Looking in the second slot first updates a key already there in place, instead of leaving a
    // stale copy beside a new one.
    if (second.key == key) {
        // An empty first slot has age 0, which currentAge_ never takes, so it is filled at once.
        // Against a depth 8 entry of this age, another key at depth 8 replaces it, while depth 5
        // goes to the second slot.
        slot = &bucket[1];
    } else if (first.key == key || first.age != currentAge_ || depth >= first.depth) {
        slot = &bucket[0];
    } else {
        slot = &bucket[1];
    }
    write(*slot,
          {key, static_cast<std::int16_t>(value), static_cast<std::uint8_t>(depth), bound,
           static_cast<std::uint8_t>(moveKey < 0 ? 0xFF : moveKey),
           static_cast<std::uint8_t>(moveKey < 0 ? 0xFF : moveFirst), static_cast<std::uint8_t>(reach), currentAge_});
}

// These are plain writes, not atomic ones, so no thread may be using the table meanwhile.
void TranspositionTable::clear() { std::memset(block_, 0, blockSize_); }

}  // namespace otak
