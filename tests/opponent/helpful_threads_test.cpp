// How many threads the game gives a search, by the machine's cores: all but the one left for
// the window, at least one, and no more than pay for themselves.
#include <gtest/gtest.h>

#include <thread>

#include "opponent/search.h"

namespace {

using otak::helpfulSearchThreads;
using otak::kMostHelpfulThreads;

TEST(HelpfulThreads, AllCoresButOneUpToTheMostThatPay) {
    struct Case {
        int cores;
        int threads;
    };
    const Case cases[] = {
        {0, 1},  // not known: one thread, as on the smallest machine
        {-1, 1},
        {1, 1},
        {2, 1},  // one for the window, one for the search
        {3, 2},
        {4, 3},
        {kMostHelpfulThreads, kMostHelpfulThreads - 1},
        {kMostHelpfulThreads + 1, kMostHelpfulThreads},
        {kMostHelpfulThreads + 2, kMostHelpfulThreads},
        {256, kMostHelpfulThreads},
    };
    for (const Case& c : cases) EXPECT_EQ(helpfulSearchThreads(c.cores), c.threads) << c.cores << " cores";
    static_assert(kMostHelpfulThreads <= otak::kMostSearchThreads, "a search has threads for them all");
}

TEST(HelpfulThreads, ThisMachinesAreItsCoresCount) {
    EXPECT_EQ(helpfulSearchThreads(), helpfulSearchThreads(static_cast<int>(std::thread::hardware_concurrency())));
    // What the game asks for, a search gives.
    otak::SearchOptions options;
    options.threads = helpfulSearchThreads();
    EXPECT_EQ(otak::Search(options).threads(), helpfulSearchThreads());
}

}  // namespace
