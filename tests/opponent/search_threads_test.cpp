// The search shared among threads: every root move gets the very score one thread gives
// it, at every depth, in fixed searches and in deepening as the move choice runs it;
// a deadline stops every thread; and the choice's trace shows the same scores.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>

#include "otak.h"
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

Scores searchOn(Search& search, int threads, BoardState& root, int depth) {
    search.setThreads(threads);
    search.beginRoot(root);
    Scores out{};
    out.reached = searchWithoutDeadline(search, depth);
    out.nodes = search.nodeCount();
    out.busiest = search.busiestThreadNodes();
    const MoveList& list = movesOf(root);
    for (int j = 0; j < list.entryCount; ++j) out.byOrdinal[list.entries[j].ordinal] = search.rootScores()[j];
    return out;
}

SearchOptions onThreads(int threads, SearchWalk walk) {
    SearchOptions options;
    options.threads = threads;
    options.walk = walk;
    return options;
}

BoardState patternPosition(int pattern) {
    BoardState p;
    loadPattern(p, patternTable[pattern]);
    return p;
}

// Each test's own search on the walk of its parameter, one thread to begin with.
class SharedSearch : public ::testing::TestWithParam<SearchWalk> {
protected:
    void TearDown() override { setClockSource(nullptr); }
    Search search{onThreads(1, GetParam())};
};

INSTANTIATE_TEST_SUITE_P(Walks, SharedSearch, ::testing::Values(SearchWalk::FullWidth, SearchWalk::Pruned),
                         [](const auto& info) { return info.param == SearchWalk::FullWidth ? "FullWidth" : "Pruned"; });

TEST_P(SharedSearch, RootScoresEqualOneThreadsAtEveryDepth) {
    // Two threads, three, five and eight, more than the machine may have: only which
    // thread takes which root move, and which moves below it, differs.
    const int deepest = GetParam() == SearchWalk::FullWidth ? 5 : 8;
    std::mt19937 random(1414);
    int compared = 0;
    for (int sample = 0; sample < 24; ++sample) {
        BoardState root = testboard::randomPosition(random, static_cast<int>(random() % 60));
        if (root[stage] == GameOver || movesOf(root).entryCount == 0) continue;
        for (int depth = 1; depth <= deepest; ++depth) {
            const Scores one = searchOn(search, 1, root, depth);
            for (int threads : {2, 3, 5, 8}) {
                const Scores shared = searchOn(search, threads, root, depth);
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
    EXPECT_GT(compared, 300);
}

TEST_P(SharedSearch, DeepeningWithSortedRootsAgreesAtEveryIteration) {
    // As the move choice runs it: one root list sorted between iterations, each thread's
    // table carrying what it learnt from one iteration (and root move) to the next.
    std::mt19937 random(2718);
    const int deepest = GetParam() == SearchWalk::FullWidth ? 5 : 9;
    for (int sample = 0; sample < 8; ++sample) {
        BoardState root = testboard::randomPosition(random, 4 + static_cast<int>(random() % 40));
        if (root[stage] == GameOver || movesOf(root).entryCount < 2) continue;
        Scores one[kSearchPlies];
        for (int depth = 1; depth <= deepest; ++depth) one[depth] = searchOn(search, 1, root, depth);
        search.setThreads(2);
        search.beginRoot(root);
        const std::int32_t* rootScores = search.rootScores();
        for (int depth = 1; depth <= deepest; ++depth) {
            searchWithoutDeadline(search, depth);
            search.sortRootMoves();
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
    Search search;
    std::mt19937 random(31337);
    int positions = 0;
    int helped = 0;
    for (int sample = 0; sample < 400 && positions < 8; ++sample) {
        BoardState root = testboard::randomPosition(random, 10 + static_cast<int>(random() % 40));
        if (root[stage] != KasMove || movesOf(root).entryCount == 0 || movesOf(root).entryCount > 2) continue;
        ++positions;
        for (int depth = 5; depth <= 13; ++depth) {
            // A cold table each time, or the searches after the first find their answers
            // there and leave the other threads nothing to help with.
            search.clearTable();
            const Scores one = searchOn(search, 1, root, depth);
            for (int threads : {2, 3}) {
                search.clearTable();
                const Scores shared = searchOn(search, threads, root, depth);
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
    EXPECT_GE(positions, 8);
    EXPECT_GT(helped, 0);
}

TEST_P(SharedSearch, EmptyAndShortRootListsLeaveTheOtherThreadsIdle) {
    search.setThreads(3);
    BoardState root = testboard::twoMoveEnding(11, 6, true);  // four root moves
    search.beginRoot(root);
    std::int32_t* rootScores = search.rootScores();
    EXPECT_EQ(searchWithoutDeadline(search, 3), 2);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(rootScores[j], -69) << "root move " << j;
    if (GetParam() == SearchWalk::FullWidth) {
        EXPECT_EQ(search.nodeCount(), 12);  // four root moves, two replies each, whichever thread made them
    }
    movesOf(root).entryCount = 0;
    rootScores[0] = 777;
    EXPECT_EQ(searchWithoutDeadline(search, 5), 0);
    EXPECT_EQ(search.nodeCount(), 0);
    EXPECT_EQ(rootScores[0], 777);
}

// Readings below the deadline for the first `readingsLeft` readings, far beyond it after;
// shared by the threads, so counted atomically.
std::atomic<int> readingsLeft{0};
std::int32_t runningOutClock() { return readingsLeft.fetch_sub(1) > 0 ? 0 : 1000000; }

TEST_P(SharedSearch, DeadlineStopsEveryThreadAndFinishedMovesAreExact) {
    BoardState root = patternPosition(3);
    const int c = movesOf(root).entryCount;
    const int depth = GetParam() == SearchWalk::FullWidth ? 6 : 11;
    const Scores shallow = searchOn(search, 1, root, 2);
    const Scores deep = searchOn(search, 1, root, depth);
    ASSERT_GT(deep.nodes, 40000);

    // Another search, whose table knows nothing of this root, on two threads.
    Search shared(onThreads(2, GetParam()));
    shared.beginRoot(root);
    const std::int32_t* rootScores = shared.rootScores();
    searchWithoutDeadline(shared, 2);
    readingsLeft = 8;  // four checks pass (two readings each); the thread that reads next stops both
    setClockSource(runningOutClock);
    std::int32_t deadline = 100;
    shared.searchToDepth(depth, deadline);
    setClockSource(nullptr);

    EXPECT_TRUE(shared.timedOut());
    // Four checks at most 1000 nodes apart per thread, and the other thread stops at its
    // next check: far fewer nodes than the whole search.
    EXPECT_GE(shared.nodeCount(), 5000);
    EXPECT_LE(shared.nodeCount(), 8000);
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
    BoardState root = patternPosition(3);
    const int depth = GetParam() == SearchWalk::FullWidth ? 6 : 11;
    const Scores whole = searchOn(search, 1, root, depth);
    ASSERT_GT(whole.nodes, 40000);

    Search stopped(onThreads(2, GetParam()));
    stopped.beginRoot(root);
    stopped.requestStop();
    EXPECT_TRUE(stopped.stopRequested());
    EXPECT_FALSE(search.stopRequested()) << "only the search asked stops";
    std::int32_t noDeadline = INT32_MAX;
    stopped.searchToDepth(depth, noDeadline);
    EXPECT_TRUE(stopped.timedOut());
    EXPECT_LE(stopped.nodeCount(), 2 * 1000) << "each thread stops at its first check";
    std::int32_t deadline = INT32_MAX;
    EXPECT_EQ(stopped.deepen(deadline, depth, nullptr), 0) << "no iteration starts";

    stopped.clearStop();
    EXPECT_FALSE(stopped.stopRequested());
    stopped.beginRoot(root);
    stopped.searchToDepth(depth, noDeadline);
    EXPECT_FALSE(stopped.timedOut());
    for (int j = 0; j < movesOf(root).entryCount; ++j) {
        EXPECT_EQ(stopped.rootScores()[j], whole.byOrdinal[movesOf(root).entries[j].ordinal]) << "root move " << j;
    }
}

// A stop request made from inside the search, by whichever of its threads reads the clock
// the `stopAfterReadings`-th time, wherever the others are then.
std::atomic<int> stopAfterReadings{0};
std::atomic<Search*> searchToStop{nullptr};
std::int32_t stoppingClock() {
    if (stopAfterReadings.fetch_sub(1) == 1) searchToStop.load()->requestStop();
    return 0;
}

TEST(SharedSearchStopped, AtAnyMomentLeavesNothingOpenAndTheTableUsable) {
    // Five threads on one root, with plies shared out at every depth: a stop finds some
    // threads deep inside other threads' plies, some waiting for their helpers and some
    // asleep. Each stopped search must leave no ply open for the next search to join and no
    // half-searched value in the table, so the next search gives one thread's scores.
    BoardState root = patternPosition(3);
    const int depth = 12;
    Search one(onThreads(1, SearchWalk::Pruned));
    const Scores whole = searchOn(one, 1, root, depth);
    Search shared(onThreads(5, SearchWalk::Pruned));
    for (int readings : {1, 3, 9, 27, 81}) {
        shared.clearTable();  // or the search after the first finds every answer there
        shared.beginRoot(root);
        stopAfterReadings = readings;
        searchToStop = &shared;
        setClockSource(stoppingClock);
        std::int32_t noDeadline = INT32_MAX;
        shared.searchToDepth(depth, noDeadline);
        setClockSource(nullptr);
        EXPECT_TRUE(shared.timedOut()) << readings << " readings";
        EXPECT_LT(shared.nodeCount(), whole.nodes) << readings << " readings";
        shared.clearStop();
        shared.beginRoot(root);
        searchWithoutDeadline(shared, depth);
        EXPECT_FALSE(shared.timedOut());
        for (int j = 0; j < movesOf(root).entryCount; ++j) {
            ASSERT_EQ(shared.rootScores()[j], whole.byOrdinal[movesOf(root).entries[j].ordinal])
                << "after a stop at " << readings << " readings, root move " << j;
        }
    }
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
    Search twoThreads(onThreads(2, GetParam()));
    Search* searches[2] = {&search, &twoThreads};
    for (Search* s : searches) s->random().setSource(fixedRoll);
    setCalendarSource(fixedCalendar);
    setClockSource(standingClock);  // time never runs out: the level's depth cap ends it
    // An opening, a kas selection and a kas move of the first pattern.
    for (int made : {0, 2, 7}) {
        for (int level : {0, 1}) {
            std::string traces[2];
            int ordinals[2];
            for (int k = 0; k < 2; ++k) {
                BoardState p = patternPosition(0);
                // Indices into the list of each stage, each within it.
                const int path[] = {2, 9, 2, 1, 0, 3, 1};
                for (int m = 0; m < made; ++m) applyMove(p, path[m]);
                ChoiceRequest request;
                request.level = level;
                RecordingTrace trace;
                ASSERT_EQ(chooseComputerMove(*searches[k], p, request, trace), 0);
                EXPECT_EQ(searches[k]->iterations(), 4);
                traces[k] = withoutNodes(trace.last);
                ordinals[k] = movesOf(p).entries[0].ordinal;
            }
            EXPECT_EQ(traces[1], traces[0]) << made << " moves made, level " << level;
            EXPECT_EQ(ordinals[1], ordinals[0]);
            EXPECT_NE(traces[0].find(" plies \n"), std::string::npos) << traces[0];
        }
    }
    setCalendarSource(nullptr);
}

TEST_P(SharedSearch, AStoppedChoiceDrawsNothingAndClaimsNoMove) {
    int draws = 0;
    static int* counter = nullptr;
    counter = &draws;
    search.random().setSource([] { return ++*counter; });
    setClockSource(standingClock);
    search.setThreads(2);
    BoardState p = patternPosition(0);
    const BoardState before = p;
    const int entries = movesOf(p).entryCount;
    ChoiceRequest request;
    request.level = 3;
    RecordingTrace trace;
    search.requestStop();
    EXPECT_EQ(chooseComputerMove(search, p, request, trace), -1);
    search.clearStop();
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(trace.last.find("Roll"), std::string::npos) << trace.last;
    EXPECT_EQ(std::string(search.trace().text()).find("Roll"), std::string::npos) << search.trace().text();
    EXPECT_EQ(movesOf(p).entryCount, entries) << "the root moves stay listed";
    EXPECT_EQ(p.fields, before.fields);
}

TEST(SearchThreads, CountIsClampedAndDefaultsToOne) {
    Search search;
    EXPECT_EQ(search.threads(), 1);
    search.setThreads(0);
    EXPECT_EQ(search.threads(), 1);
    search.setThreads(kMostSearchThreads + 5);
    EXPECT_EQ(search.threads(), kMostSearchThreads);
    search.setThreads(2);
    EXPECT_EQ(search.threads(), 2);
    search.setThreads(1);
    EXPECT_EQ(search.threads(), 1);
    // The options a search is made with are clamped alike.
    for (const auto& [asked, given] :
         {std::pair{-3, 1}, std::pair{0, 1}, std::pair{3, 3}, std::pair{kMostSearchThreads + 1, kMostSearchThreads}}) {
        SearchOptions options;
        options.threads = asked;
        EXPECT_EQ(Search(options).threads(), given) << asked << " asked for";
    }
    EXPECT_GE(helpfulSearchThreads(), 1);
    EXPECT_LE(helpfulSearchThreads(), kMostHelpfulThreads);
}

}  // namespace
