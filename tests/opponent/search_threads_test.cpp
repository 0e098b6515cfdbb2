// The search shared among threads: every root move gets the very score one thread gives
// it, at every depth, in fixed searches and in deepening as the move choice runs it;
// a deadline stops every thread; and the choice's trace shows the same scores.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>

#include "opponent/deepening.h"
#include "otak.h"
#include "opponent/search_threads.h"
#include "opponent/transposition.h"
#include "tests/support/boards.h"
#include "tests/support/random_play.h"
#include "tests/support/searching.h"

namespace {

using namespace otak;
using testboard::searchWithoutDeadline;

struct Scores {
    int reached;
    std::int32_t nodes;
    std::int32_t busiest;
    std::int32_t byOrdinal[kMoveListRoom];
};

Scores searchOn(int threads, BoardState& root, int depth) {
    setSearchThreads(threads);
    SearchScope scope(root);
    Scores out{};
    out.reached = searchWithoutDeadline(depth);
    out.nodes = nodeCount;
    out.busiest = busiestThreadNodes;
    const MoveList& list = movesOf(root);
    for (int j = 0; j < list.entryCount; ++j) out.byOrdinal[list.entries[j].ordinal] = rootScores[j];
    return out;
}

class SharedSearch : public ::testing::TestWithParam<SearchWalk> {
protected:
    void SetUp() override { searchWalk = GetParam(); }
    void TearDown() override {
        setSearchThreads(1);
        searchWalk = SearchWalk::Pruned;
        setClockSource(nullptr);
        setSearchRoot(gamePosition);
        gameSettings = GameSettings{};
    }
};

INSTANTIATE_TEST_SUITE_P(Walks, SharedSearch, ::testing::Values(SearchWalk::FullWidth, SearchWalk::Pruned),
                         [](const auto& info) { return info.param == SearchWalk::FullWidth ? "FullWidth" : "Pruned"; });

TEST_P(SharedSearch, RootScoresEqualOneThreadsAtEveryDepth) {
    // Two threads on two cores, and three, more than the machine may have: only which
    // thread takes which root move differs.
    const int deepest = GetParam() == SearchWalk::FullWidth ? 5 : 8;
    std::mt19937 random(1414);
    int compared = 0;
    for (int sample = 0; sample < 24; ++sample) {
        BoardState& root = testboard::randomPosition(random, static_cast<int>(random() % 60));
        if (root[stage] == GameOver || movesOf(root).entryCount == 0) continue;
        for (int depth = 1; depth <= deepest; ++depth) {
            const Scores one = searchOn(1, root, depth);
            for (int threads : {2, 3}) {
                const Scores shared = searchOn(threads, root, depth);
                const MoveList& list = movesOf(root);
                for (int j = 0; j < list.entryCount; ++j) {
                    const int o = list.entries[j].ordinal;
                    ASSERT_EQ(shared.byOrdinal[o], one.byOrdinal[o])
                        << "sample " << sample << ", stage " << root[stage] << ", depth " << depth << ", " << threads
                        << " threads, root ordinal " << o;
                }
                if (GetParam() == SearchWalk::FullWidth) {
                    // Every node is made whoever makes it.
                    EXPECT_EQ(shared.nodes, one.nodes);
                    EXPECT_EQ(shared.reached, one.reached);
                }
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 150);
}

TEST_P(SharedSearch, DeepeningWithSortedRootsAgreesAtEveryIteration) {
    // As the move choice runs it: one root list sorted between iterations, each thread's
    // table carrying what it learnt from one iteration (and root move) to the next.
    std::mt19937 random(2718);
    const int deepest = GetParam() == SearchWalk::FullWidth ? 5 : 9;
    for (int sample = 0; sample < 8; ++sample) {
        BoardState& root = testboard::randomPosition(random, 4 + static_cast<int>(random() % 40));
        if (root[stage] == GameOver || movesOf(root).entryCount < 2) continue;
        Scores one[kSearchPlies];
        for (int depth = 1; depth <= deepest; ++depth) one[depth] = searchOn(1, root, depth);
        setSearchThreads(2);
        SearchScope scope(root);
        for (int depth = 1; depth <= deepest; ++depth) {
            searchWithoutDeadline(depth);
            sortRootMoves();
            const MoveList& list = movesOf(root);
            for (int j = 0; j < list.entryCount; ++j) {
                if (j > 0) {
                    ASSERT_GE(rootScores[j - 1], rootScores[j]);
                }
                ASSERT_EQ(rootScores[j], one[depth].byOrdinal[list.entries[j].ordinal])
                    << "sample " << sample << ", depth " << depth;
            }
        }
    }
}

TEST(SharedFirstPly, ThreadsWithoutRootMovesHelpBelowTheRootAndTheScoresStay) {
    // One or two root moves and two or three threads: the threads left without a root move
    // take ply-1 moves of the others' root moves, and every score is one thread's.
    searchWalk = SearchWalk::Pruned;
    std::mt19937 random(31337);
    int positions = 0;
    int helped = 0;
    for (int sample = 0; sample < 400 && positions < 8; ++sample) {
        BoardState& root = testboard::randomPosition(random, 10 + static_cast<int>(random() % 40));
        if (root[stage] != KasMove || movesOf(root).entryCount == 0 || movesOf(root).entryCount > 2) continue;
        ++positions;
        for (int depth = 5; depth <= 13; ++depth) {
            clearTable();
            const Scores one = searchOn(1, root, depth);
            for (int threads : {2, 3}) {
                clearTable();
                const Scores shared = searchOn(threads, root, depth);
                for (int j = 0; j < movesOf(root).entryCount; ++j) {
                    const int o = movesOf(root).entries[j].ordinal;
                    ASSERT_EQ(shared.byOrdinal[o], one.byOrdinal[o])
                        << "sample " << sample << ", depth " << depth << ", " << threads << " threads";
                }
                // Another thread made some of the positions (when the threads got the
                // processor while the first was still at its root move).
                helped += shared.busiest < shared.nodes;
            }
        }
    }
    setSearchThreads(1);
    gameSettings = GameSettings{};
    EXPECT_GE(positions, 8);
    EXPECT_GT(helped, 0);
}

TEST_P(SharedSearch, EmptyAndShortRootListsLeaveTheOtherThreadsIdle) {
    setSearchThreads(3);
    BoardState& root = testboard::twoMoveEnding(11, 6, true);  // four root moves
    SearchScope scope(root);
    EXPECT_EQ(searchWithoutDeadline(3), 2);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(rootScores[j], -69) << "root move " << j;
    if (GetParam() == SearchWalk::FullWidth) {
        EXPECT_EQ(nodeCount, 12);  // four root moves, two replies each, whichever thread made them
    }
    movesOf(root).entryCount = 0;
    rootScores[0] = 777;
    EXPECT_EQ(searchWithoutDeadline(5), 0);
    EXPECT_EQ(nodeCount, 0);
    EXPECT_EQ(rootScores[0], 777);
}

// Readings below the deadline for the first `readingsLeft` readings, far beyond it after;
// shared by the threads, so counted atomically.
std::atomic<int> readingsLeft{0};
std::int32_t runningOutClock() { return readingsLeft.fetch_sub(1) > 0 ? 0 : 1000000; }

TEST_P(SharedSearch, DeadlineStopsEveryThreadAndFinishedMovesAreExact) {
    BoardState& root = loadPattern(patternTable[3]);
    const int c = movesOf(root).entryCount;
    const int depth = GetParam() == SearchWalk::FullWidth ? 6 : 11;
    const Scores shallow = searchOn(1, root, 2);
    const Scores deep = searchOn(1, root, depth);
    ASSERT_GT(deep.nodes, 40000);

    clearTable();
    setSearchThreads(2);
    SearchScope scope(root);
    searchWithoutDeadline(2);
    readingsLeft = 8;  // four checks pass (two readings each); the thread that reads next stops both
    setClockSource(runningOutClock);
    std::int32_t deadline = 100;
    searchToDepth(depth, deadline);
    setClockSource(nullptr);

    EXPECT_TRUE(lastSearchTimedOut());
    // Four checks at most 1000 nodes apart per thread, and the other thread stops at its
    // next check: far fewer nodes than the whole search.
    EXPECT_GE(nodeCount, 5000);
    EXPECT_LE(nodeCount, 8000);
    EXPECT_EQ(deadline, 100) << "a standing clock's readings take no time";
    int unfinished = 0;
    for (int j = 0; j < c; ++j) {
        const int o = movesOf(root).entries[j].ordinal;
        EXPECT_TRUE(rootScores[j] == deep.byOrdinal[o] || rootScores[j] == shallow.byOrdinal[o]) << "root move " << j;
        unfinished += rootScores[j] != deep.byOrdinal[o];
    }
    EXPECT_GT(unfinished, 0);
}

TEST_P(SharedSearch, AStopRequestEndsEveryThreadAtItsNextCheckUntilCleared) {
    BoardState& root = loadPattern(patternTable[3]);
    const int depth = GetParam() == SearchWalk::FullWidth ? 6 : 11;
    const Scores whole = searchOn(1, root, depth);
    ASSERT_GT(whole.nodes, 40000);

    clearTable();
    setSearchThreads(2);
    SearchScope scope(root);
    requestSearchStop();
    EXPECT_TRUE(searchStopRequested());
    std::int32_t noDeadline = INT32_MAX;
    searchToDepth(depth, noDeadline);
    EXPECT_TRUE(lastSearchTimedOut());
    EXPECT_LE(nodeCount, 2 * 1000) << "each thread stops at its first check";
    std::int32_t deadline = INT32_MAX;
    EXPECT_EQ(deepenSearch(deadline, depth, nullptr), 0) << "no iteration starts";

    clearSearchStop();
    EXPECT_FALSE(searchStopRequested());
    clearTable();
    searchToDepth(depth, noDeadline);
    EXPECT_FALSE(lastSearchTimedOut());
}

class RecordingTrace : public TraceSink {
public:
    void setText(const char* text) override { last = text; }
    std::string last;
};

std::int32_t standingClock() { return 0; }
std::int32_t fixedRoll() { return 12345; }
std::int64_t fixedCalendar() { return 1234; }

// The trace without its line of nodes, which the threads may change.
std::string withoutNodes(std::string trace) {
    const auto end = trace.find(" nodes \n");
    const auto start = trace.rfind('\n', end);
    return end == std::string::npos ? trace : trace.erase(start + 1, end + 8 - start - 1);
}

TEST_P(SharedSearch, ChoiceOnTwoThreadsShowsTheSameScoresAndChoosesTheSameMove) {
    setRandomSource(fixedRoll);
    setCalendarSource(fixedCalendar);
    setClockSource(standingClock);  // time never runs out: the level's depth cap ends it
    // An opening, a kas selection and a kas move of the first pattern.
    for (int made : {0, 2, 7}) {
        for (int level : {0, 1}) {
            std::string traces[2];
            int ordinals[2];
            for (int k = 0; k < 2; ++k) {
                setSearchThreads(k + 1);
                BoardState& p = loadPattern(patternTable[0]);
                // Indices into the list of each stage, each within it.
                const int path[] = {2, 9, 2, 1, 0, 3, 1};
                for (int k = 0; k < made; ++k) applyMove(p, path[k]);
                gameSettings.level = level;
                RecordingTrace trace;
                ASSERT_EQ(chooseComputerMove(p, trace), 0);
                EXPECT_EQ(lastChoiceIterations(), 4);
                traces[k] = withoutNodes(trace.last);
                ordinals[k] = movesOf(p).entries[0].ordinal;
            }
            EXPECT_EQ(traces[1], traces[0]) << made << " moves made, level " << level;
            EXPECT_EQ(ordinals[1], ordinals[0]);
            EXPECT_NE(traces[0].find(" plies \n"), std::string::npos) << traces[0];
        }
    }
    setRandomSource(nullptr);
    setCalendarSource(nullptr);
}

TEST_P(SharedSearch, AStoppedChoiceDrawsNothingAndClaimsNoMove) {
    int draws = 0;
    static int* counter = nullptr;
    counter = &draws;
    setRandomSource([] { return ++*counter; });
    setClockSource(standingClock);
    setSearchThreads(2);
    BoardState& p = loadPattern(patternTable[0]);
    const int entries = movesOf(p).entryCount;
    gameSettings.level = 3;
    RecordingTrace trace;
    requestSearchStop();
    EXPECT_EQ(chooseComputerMove(p, trace), -1);
    clearSearchStop();
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(trace.last.find("Roll"), std::string::npos) << trace.last;
    EXPECT_EQ(movesOf(p).entryCount, entries) << "the root moves stay listed";
    EXPECT_EQ(gameSettings.searching, 0);
    setRandomSource(nullptr);
}

TEST(SearchThreads, CountIsClampedAndDefaultsToOne) {
    EXPECT_EQ(searchThreads(), 1);
    setSearchThreads(0);
    EXPECT_EQ(searchThreads(), 1);
    setSearchThreads(kMostSearchThreads + 5);
    EXPECT_EQ(searchThreads(), kMostSearchThreads);
    setSearchThreads(2);
    EXPECT_EQ(searchThreads(), 2);
    setSearchThreads(1);
    EXPECT_EQ(searchThreads(), 1);
    EXPECT_GE(helpfulSearchThreads(), 1);
    EXPECT_LE(helpfulSearchThreads(), kMostHelpfulThreads);
}

}  // namespace
