// The search on the positions rimbul-cli bench measures it on: every root score of the
// pruned walk equal to the full-width walk's at every depth the full-width walk reaches in
// a moment, on one, two, three, five and eight threads, and the scores of more threads equal
// to one thread's some plies deeper still; and the full-width walk's node count at depth 4
// over the suite, the bench's signature, as it has always been.
#include <gtest/gtest.h>

#include <string>

#include "otak.h"
#include "tests/support/searching.h"
#include "tools/rimbul-cli/bench_suite.h"

namespace {

using namespace otak;

struct Scores {
    std::int32_t byOrdinal[kMoveListRoom];
};

Scores searchOf(Search& search, BoardState& root, SearchWalk walk, int threads, int depth) {
    search.setWalk(walk);
    search.setThreads(threads);
    search.beginRoot(root);
    testboard::searchWithoutDeadline(search, depth);
    Scores out{};
    const MoveList& list = movesOf(root);
    for (int j = 0; j < list.entryCount; ++j) out.byOrdinal[list.entries[j].ordinal] = search.rootScores()[j];
    return out;
}

// One search for the whole test: its table carries what each search leaves to the next.
class BenchSuite : public ::testing::Test {
protected:
    Search search;
};

void expectSame(const Scores& a, const Scores& b, const BoardState& root, const std::string& what) {
    const MoveList& list = movesOf(root);
    for (int j = 0; j < list.entryCount; ++j) {
        const int o = list.entries[j].ordinal;
        ASSERT_EQ(a.byOrdinal[o], b.byOrdinal[o]) << what << ", root ordinal " << o;
    }
}

TEST_F(BenchSuite, PrunedScoresEqualFullWidthAtEveryDepthOnOneToEightThreads) {
    for (const cli::SuitePosition& p : cli::benchSuite()) {
        BoardState root = cli::setUpSuitePosition(p);
        generateMoves(root);
        search.clearTable();
        Scores full[kSearchPlies];
        int deepest = 0;
        for (int depth = 1; depth < kSearchPlies; ++depth) {
            full[depth] = searchOf(search, root, SearchWalk::FullWidth, 1, depth);
            deepest = depth;
            if (search.nodeCount() > 1000000) break;
        }
        // The table keeps what each search left, as between a game's iterations.
        for (int threads : {1, 2, 3, 5, 8}) {
            for (int depth = 1; depth <= deepest; ++depth) {
                const Scores pruned = searchOf(search, root, SearchWalk::Pruned, threads, depth);
                expectSame(pruned, full[depth], root,
                           std::string(p.name) + ", depth " + std::to_string(depth) + ", " + std::to_string(threads) +
                               " threads");
            }
        }
        for (int depth = deepest + 1; depth <= deepest + 4; ++depth) {
            const Scores one = searchOf(search, root, SearchWalk::Pruned, 1, depth);
            for (int threads : {2, 3, 5, 8}) {
                expectSame(searchOf(search, root, SearchWalk::Pruned, threads, depth), one, root,
                           std::string(p.name) + ", depth " + std::to_string(depth) + ", " + std::to_string(threads) +
                               " threads against one");
            }
        }
        EXPECT_GE(deepest, 5) << p.name;
    }
}

TEST_F(BenchSuite, FullWidthNodeCountAtDepthFourIsTheSignature) {
    long long total = 0;
    for (const cli::SuitePosition& p : cli::benchSuite()) {
        BoardState root = cli::setUpSuitePosition(p);
        generateMoves(root);
        searchOf(search, root, SearchWalk::FullWidth, 1, 4);
        total += search.nodeCount();
    }
    EXPECT_EQ(total, 63711);
}

}  // namespace
