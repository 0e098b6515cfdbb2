// The search's table asks for large pages: after the advice, the system's own account of
// the process's memory (/proc/self/smaps) marks the mapping that holds the table's whole
// large pages as one to back with them, and leaves alone memory that holds none.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "opponent/transposition.h"
#include "platform/largepages.h"

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

// The VmFlags of the mapping that holds `address`; empty when none does.
std::string mappingFlags(std::uintptr_t address) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= address && address < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line.substr(8) + " ";
        }
    }
    return {};
}

bool markedForLargePages(std::uintptr_t address) { return mappingFlags(address).find(" hg ") != std::string::npos; }

class LargePages : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
            GTEST_SKIP() << "this kernel has no transparent large pages";
    }
};

TEST_F(LargePages, TheTableIsMarkedWholeLargePageByLargePage) {
    const std::span<std::byte> table = otak::tableMemory();
    ASSERT_GE(table.size(), 8 * kLargePage);
    plat::adviseLargePages(table);
    const auto begin = reinterpret_cast<std::uintptr_t>(table.data());
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = ((begin + table.size()) & ~(kLargePage - 1)) - 1;
    EXPECT_TRUE(markedForLargePages(first)) << mappingFlags(first);
    EXPECT_TRUE(markedForLargePages(last)) << mappingFlags(last);
    // The table still works as a table.
    otak::clearTable();
    otak::storeTable(0x1234567890ULL, 5, 7, otak::Bound::Exact, 3, 2);
    otak::TableEntry e{};
    ASSERT_TRUE(otak::probeTable(0x1234567890ULL, 5, e));
    EXPECT_EQ(e.value, 7);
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
