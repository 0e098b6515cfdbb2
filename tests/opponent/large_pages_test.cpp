// The search's table asks for large pages: every search allocates its table in one block
// that starts on a large page and fills whole ones, and hands it to the advice its owner
// gives before writing anything to it. After plat::adviseLargePages, the system's own
// account of the process's memory (/proc/self/smaps) marks the mapping that holds the
// table's large pages as one to back with them, and backs it with them, and leaves alone
// memory that holds none.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "otak.h"
#include "platform/largepages.h"
#include "tests/support/random_play.h"
#include "tests/support/searching.h"

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

// The rest of line `field` of the mapping that holds `address` in /proc/self/smaps; empty
// when no mapping does.
std::string mappingField(std::uintptr_t address, const std::string& field) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= address && address < to;
        } else if (inside && line.rfind(field, 0) == 0) {
            return line.substr(field.size());
        }
    }
    return {};
}

std::string mappingFlags(std::uintptr_t address) { return mappingField(address, "VmFlags:") + " "; }

bool markedForLargePages(std::uintptr_t address) { return mappingFlags(address).find(" hg ") != std::string::npos; }

// The memory of the mapping that holds `address` that large pages back, in KiB.
long largePagesKiB(std::uintptr_t address) {
    std::istringstream kib(mappingField(address, "AnonHugePages:"));
    long value = -1;
    kib >> value;
    return value;
}

// What the advice was told, by the searches made since the last reset.
struct Advice {
    int calls = 0;
    std::span<std::byte> memory[2];
};
Advice advice;

// Records the block, asks for large pages as the game does, then scribbles over the whole
// block: the table must clear what it is handed after the advice, or the scribbles stay.
void recordAndScribble(std::span<std::byte> memory) {
    if (advice.calls < 2) advice.memory[advice.calls] = memory;
    ++advice.calls;
    plat::adviseLargePages(memory);
    std::memset(memory.data(), 0xA5, memory.size());
}

otak::SearchOptions advisedBy(void (*adviseMemory)(std::span<std::byte>)) {
    otak::SearchOptions options;
    options.adviseMemory = adviseMemory;
    return options;
}

bool allZero(std::span<const std::byte> memory) {
    return std::all_of(memory.begin(), memory.end(), [](std::byte b) { return b == std::byte{0}; });
}

TEST(TableAdvice, EverySearchHandsItsWholeTableBlockAlignedToALargePageBeforeWritingIt) {
    advice = Advice{};
    otak::Search first(advisedBy(recordAndScribble));
    ASSERT_EQ(advice.calls, 1) << "told once, as the search is made, before any search";
    otak::Search second(advisedBy(recordAndScribble));
    ASSERT_EQ(advice.calls, 2);
    otak::Search* searches[2] = {&first, &second};
    for (int k = 0; k < 2; ++k) {
        const std::span<std::byte> table = searches[k]->tableMemory();
        const std::span<std::byte> told = advice.memory[k];
        EXPECT_EQ(told.data(), table.data()) << "search " << k;
        EXPECT_EQ(told.size(), table.size()) << "search " << k;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(told.data()) % kLargePage, 0u) << "search " << k;
        EXPECT_EQ(told.size() % kLargePage, 0u) << "search " << k;
        EXPECT_GE(told.size(), 8 * kLargePage) << "search " << k;
        EXPECT_TRUE(allZero(table)) << "search " << k << ": its table was written before the advice";
    }
    // Two searches, two blocks.
    const auto* a = advice.memory[0].data();
    const auto* b = advice.memory[1].data();
    EXPECT_TRUE(a + advice.memory[0].size() <= b || b + advice.memory[1].size() <= a);
}

TEST(TableAdvice, AnAdvisedTableSearchesAsAnyOther) {
    std::mt19937 random(2468);
    const otak::BoardState position = testboard::randomPosition(random, 14);
    ASSERT_GT(otak::movesOf(position).entryCount, 1);
    otak::Search plain;
    otak::Search advised(advisedBy(recordAndScribble));
    otak::BoardState roots[2] = {position, position};
    otak::Search* searches[2] = {&plain, &advised};
    for (int k = 0; k < 2; ++k) {
        searches[k]->beginRoot(roots[k]);
        ASSERT_EQ(testboard::searchWithoutDeadline(*searches[k], 9), 9);
    }
    EXPECT_GT(plain.nodeCount(), 1000);
    EXPECT_EQ(advised.nodeCount(), plain.nodeCount());
    for (int j = 0; j < otak::movesOf(position).entryCount; ++j) {
        EXPECT_EQ(advised.rootScores()[j], plain.rootScores()[j]) << "root move " << j;
    }
}

class LargePages : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
            GTEST_SKIP() << "this kernel has no transparent large pages";
        std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
        std::string modes;
        std::getline(enabled, modes);
        if (modes.find("[never]") != std::string::npos) GTEST_SKIP() << "transparent large pages are turned off";
    }
};

TEST_F(LargePages, TheTableIsMarkedWholeLargePageByLargePage) {
    // As the game makes its searches.
    otak::Search search(advisedBy(plat::adviseLargePages));
    const std::span<std::byte> table = search.tableMemory();
    ASSERT_GE(table.size(), 8 * kLargePage);
    const auto first = reinterpret_cast<std::uintptr_t>(table.data());
    const std::uintptr_t last = first + table.size() - 1;
    EXPECT_TRUE(markedForLargePages(first)) << mappingFlags(first);
    EXPECT_TRUE(markedForLargePages(first + table.size() / 2)) << mappingFlags(first + table.size() / 2);
    EXPECT_TRUE(markedForLargePages(last)) << mappingFlags(last);
    // Cleared after the advice, the table was first touched as large pages: the system
    // backs it with them as far as it has them to give, which is at least one.
    EXPECT_GE(largePagesKiB(first), static_cast<long>(kLargePage / 1024)) << mappingFlags(first);
}

TEST_F(LargePages, MemoryWithoutAWholeLargePageIsLeftAlone) {
    // Three large pages' room, of which the advised span holds only parts of two.
    void* mapped = mmap(nullptr, 3 * kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    const auto base = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t boundary = ((base + kLargePage - 1) & ~(kLargePage - 1)) + kLargePage;
    auto* from = reinterpret_cast<std::byte*>(boundary - kLargePage / 2);
    plat::adviseLargePages(std::span(from, kLargePage));
    EXPECT_FALSE(markedForLargePages(boundary)) << mappingFlags(boundary);
    EXPECT_FALSE(markedForLargePages(boundary - 1)) << mappingFlags(boundary - 1);
    munmap(mapped, 3 * kLargePage);
}

}  // namespace
