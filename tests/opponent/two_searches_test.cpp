// Two searches at once. A search owns everything it searches with (its table, threads,
// stacks, scores, stop flag, random generator and trace), so two of them running on two
// threads at the same time find exactly what each finds alone: the same root scores, the
// same node counts on one thread each, the same move chosen and the same trace; and
// stopping one leaves the other alone. The searchers meet at their clock readings, so that
// the two certainly run at the same time, in step.
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <latch>
#include <mutex>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "otak.h"
#include "tests/support/random_play.h"
#include "tests/support/searching.h"

namespace {

using namespace otak;

// Where the searchers meet, again and again: at every clock reading from a chosen one on,
// each waits until every other searcher still at work has come to a reading too, so that
// they go on in step, each 1000 nodes of one against 1000 of the other. One that finishes
// drops out. Where a third thread acts on them, the first meeting waits until it has acted.
class Meeting {
public:
    Meeting(int parties, bool firstHeldForAnAct) : parties_(parties), active_(parties), held_(firstHeldForAnAct) {}

    void arrive() {
        std::unique_lock<std::mutex> lock(mutex_);
        const long round = round_;
        if (round == 0) ++arrivedFirst_;
        ++waiting_;
        if (waiting_ == active_) close();
        changed_.wait(lock, [&] { return round_ != round; });
    }

    // A searcher's work ended: it meets nobody any more.
    void leave() {
        std::lock_guard<std::mutex> lock(mutex_);
        --active_;
        if (waiting_ == active_ && (waiting_ > 0 || !gathered_)) close();
    }

    // The acting thread: waits for the first meeting; true when every searcher came to it,
    // in the middle of its search, and waits there now.
    bool awaitEveryone() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return gathered_; });
        return arrivedFirst_ == parties_;
    }

    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        if (gathered_ && round_ == 0) nextRound();
    }

    // Every searcher came to the first meeting: all of them were waiting there at once.
    bool allMet() {
        std::lock_guard<std::mutex> lock(mutex_);
        return arrivedFirst_ == parties_;
    }

private:
    // Everyone still at work is here.
    void close() {
        if (round_ == 0 && !gathered_) {
            gathered_ = true;
            if (held_ && !released_) {
                changed_.notify_all();
                return;
            }
        }
        nextRound();
    }

    void nextRound() {
        waiting_ = 0;
        ++round_;
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    const int parties_;
    int active_;
    const bool held_;
    long round_ = 0;
    int waiting_ = 0;
    int arrivedFirst_ = 0;
    bool gathered_ = false;  // the first meeting is complete
    bool released_ = false;
};

Meeting* meeting = nullptr;
thread_local int meetFromReading = 0;  // 0: this thread meets nobody
thread_local int readings = 0;

// A clock that stands at 0, at whose readings a searcher's thread meets the others. The
// searches' helper threads read it as well, and never wait.
std::int32_t meetingClock() {
    if (meetFromReading != 0 && ++readings >= meetFromReading) meeting->arrive();
    return 0;
}

// Runs every work on a thread of its own, all starting at once, meeting the others at each clock
// reading from its `meetFrom`th on; `whileMet` (if any) runs on this thread while all of
// them wait at the first meeting. True when all of them came to the first meeting.
bool runAtOnce(int meetFrom, const std::vector<std::function<void()>>& works,
               const std::function<void()>& whileMet = nullptr) {
    Meeting here(static_cast<int>(works.size()), whileMet != nullptr);
    meeting = &here;
    setClockSource(meetingClock);
    std::latch start(static_cast<std::ptrdiff_t>(works.size()));
    std::vector<std::thread> threads;
    for (const auto& work : works) {
        threads.emplace_back([&here, &start, &work, meetFrom] {
            meetFromReading = meetFrom;
            start.arrive_and_wait();
            work();
            here.leave();
        });
    }
    if (whileMet) {
        if (here.awaitEveryone()) whileMet();
        here.release();
    }
    for (std::thread& t : threads) t.join();
    setClockSource(nullptr);
    meeting = nullptr;
    return here.allMet();
}

SearchOptions options(int threads, SearchWalk walk = SearchWalk::Pruned) {
    SearchOptions o;
    o.threads = threads;
    o.walk = walk;
    return o;
}

BoardState randomRoot(std::uint32_t seed, int moves) {
    std::mt19937 random(seed);
    return testboard::randomPosition(random, moves);
}

// What one search to a fixed depth found.
struct Found {
    int reached = 0;
    bool timedOut = false;
    std::int32_t nodes = 0;
    std::vector<std::int32_t> scores;  // in the order of the root's list, which the search keeps
};

Found searchToDepth(Search& search, BoardState& root, int depth) {
    search.beginRoot(root);
    Found f;
    f.reached = testboard::searchWithoutDeadline(search, depth);
    f.timedOut = search.timedOut();
    f.nodes = search.nodeCount();
    f.scores.assign(search.rootScores(), search.rootScores() + movesOf(root).entryCount);
    return f;
}

// ---- Searches to a fixed depth ----------------------------------------------------------

struct AtOnceCase {
    const char* name;
    std::uint32_t seedA;
    int movesA;
    std::uint32_t seedB;  // the same seed and moves as A: copies of one position
    int movesB;
    int threadsA;
    int threadsB;
    SearchWalk walk;
    int depth;
};

const AtOnceCase kAtOnce[] = {
    // Copies of one position: a table, killers or history that the two shared would hold
    // the other's entries for the very same positions.
    {"OnePositionOneThreadEach", 6, 8, 6, 8, 1, 1, SearchWalk::Pruned, 10},
    {"TwoPositionsOneThreadEach", 6, 8, 18, 8, 1, 1, SearchWalk::Pruned, 10},
    {"OnePositionTwoAndThreeThreads", 18, 8, 18, 8, 2, 3, SearchWalk::Pruned, 10},
    {"TwoPositionsOneAndTwoThreads", 24, 30, 6, 8, 1, 2, SearchWalk::Pruned, 10},
    {"FullWidthOneThreadEach", 6, 8, 18, 8, 1, 1, SearchWalk::FullWidth, 5},
};

void PrintTo(const AtOnceCase& c, std::ostream* out) { *out << c.name; }

class TwoSearchesAtOnce : public ::testing::TestWithParam<AtOnceCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, TwoSearchesAtOnce, ::testing::ValuesIn(kAtOnce),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TwoSearchesAtOnce, FindWhatEachFindsAlone) {
    const AtOnceCase& c = GetParam();
    const BoardState rootA = randomRoot(c.seedA, c.movesA);
    const BoardState rootB = randomRoot(c.seedB, c.movesB);
    ASSERT_GT(movesOf(rootA).entryCount, 1);
    ASSERT_GT(movesOf(rootB).entryCount, 1);

    // One after the other, each on a search of its own.
    Search aloneA(options(c.threadsA, c.walk));
    Search aloneB(options(c.threadsB, c.walk));
    BoardState positionA = rootA;
    BoardState positionB = rootB;
    const Found a = searchToDepth(aloneA, positionA, c.depth);
    const Found b = searchToDepth(aloneB, positionB, c.depth);
    ASSERT_GT(a.nodes, 2000 * c.threadsA) << "too small a search to meet the other in";
    ASSERT_GT(b.nodes, 2000 * c.threadsB) << "too small a search to meet the other in";

    // At once, on two more searches, each on its own copy of its position.
    Search searchA(options(c.threadsA, c.walk));
    Search searchB(options(c.threadsB, c.walk));
    BoardState copyA = rootA;
    BoardState copyB = rootB;
    Found atOnceA;
    Found atOnceB;
    const bool met = runAtOnce(1, {[&] { atOnceA = searchToDepth(searchA, copyA, c.depth); },
                                   [&] { atOnceB = searchToDepth(searchB, copyB, c.depth); }});
    EXPECT_TRUE(met) << "the two searches never ran at the same time";

    const Found* alone[2] = {&a, &b};
    const Found* together[2] = {&atOnceA, &atOnceB};
    const int threads[2] = {c.threadsA, c.threadsB};
    for (int k = 0; k < 2; ++k) {
        const char* which = k == 0 ? "search A" : "search B";
        EXPECT_FALSE(together[k]->timedOut) << which;
        EXPECT_EQ(together[k]->reached, alone[k]->reached) << which;
        EXPECT_EQ(together[k]->scores, alone[k]->scores) << which;
        if (threads[k] == 1) {
            EXPECT_EQ(together[k]->nodes, alone[k]->nodes) << which;
        }
    }
    EXPECT_EQ(copyA, positionA);
    EXPECT_EQ(copyB, positionB);
}

// ---- Stopping one of two ------------------------------------------------------------------

class StoppingOneOfTwo : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Threads, StoppingOneOfTwo, ::testing::Values(1, 2),
                         [](const auto& info) { return std::to_string(info.param) + "ThreadsEach"; });

TEST_P(StoppingOneOfTwo, LeavesTheOtherToFinishWithItsOwnScores) {
    const int threads = GetParam();
    const int depth = 11;
    const BoardState rootA = randomRoot(18, 8);
    const BoardState rootB = randomRoot(6, 8);

    Search aloneA(options(threads));
    Search aloneB(options(threads));
    BoardState positionA = rootA;
    BoardState positionB = rootB;
    const Found a = searchToDepth(aloneA, positionA, depth);
    const Found b = searchToDepth(aloneB, positionB, depth);
    ASSERT_GT(a.nodes, 20000 * threads);

    Search searchA(options(threads));
    Search searchB(options(threads));
    BoardState copyA = rootA;
    BoardState copyB = rootB;
    Found stopped;
    Found finished;
    // A third thread stops A while both are in the middle of their searches.
    const bool met = runAtOnce(1,
                               {[&] { stopped = searchToDepth(searchA, copyA, depth); },
                                [&] { finished = searchToDepth(searchB, copyB, depth); }},
                               [&] { searchA.requestStop(); });
    ASSERT_TRUE(met) << "the stop came when the two were not both searching";

    EXPECT_TRUE(searchA.stopRequested());
    EXPECT_TRUE(stopped.timedOut);
    EXPECT_LT(stopped.nodes, a.nodes);
    int unfinished = 0;
    for (std::size_t j = 0; j < stopped.scores.size(); ++j) {
        // A root move either finished, with its exact score, or kept none.
        EXPECT_TRUE(stopped.scores[j] == a.scores[j] || stopped.scores[j] == kNoScore) << "root move " << j;
        unfinished += stopped.scores[j] == kNoScore;
    }
    EXPECT_GT(unfinished, 0);

    EXPECT_FALSE(searchB.stopRequested());
    EXPECT_FALSE(finished.timedOut);
    EXPECT_EQ(finished.reached, b.reached);
    EXPECT_EQ(finished.scores, b.scores);
    if (threads == 1) {
        EXPECT_EQ(finished.nodes, b.nodes);
    }
}

// ---- Choices ------------------------------------------------------------------------------

class RecordingTrace : public TraceSink {
public:
    void setText(const char* text) override {
        last = text;
        ++calls;
    }
    std::string last;
    int calls = 0;
};

// The trace without its line of nodes, which a search on several threads may change.
std::string withoutNodes(std::string trace) {
    const auto end = trace.find(" nodes \n");
    const auto start = trace.rfind('\n', end);
    return end == std::string::npos ? trace : trace.erase(start + 1, end + 8 - start - 1);
}

struct Chosen {
    int result = -2;
    int iterations = 0;
    MoveList list{};
    std::string shown;  // the trace the sink was last given
    int shownTimes = 0;
    std::string kept;  // the search's own trace
};

Chosen choose(Search& search, BoardState& position, const ChoiceRequest& request) {
    RecordingTrace trace;
    Chosen c;
    c.result = chooseComputerMove(search, position, request, trace);
    c.iterations = search.iterations();
    c.list = movesOf(position);
    c.shown = trace.last;
    c.shownTimes = trace.calls;
    c.kept = search.trace().text();
    return c;
}

struct ChoiceCase {
    const char* name;
    std::uint32_t seedA;
    int movesA;
    std::uint32_t seedB;
    int movesB;
    int level;
    int threads;
    std::uint32_t drawSeed;
};

const ChoiceCase kChoices[] = {
    // Copies of one position with one seed: a generator the two shared would hand the
    // second draw of its sequence to one of them.
    {"OnePositionLevel0", 24, 30, 24, 30, 0, 1, 2024},
    {"OnePositionLevel1", 6, 8, 6, 8, 1, 1, 99},
    {"TwoPositionsLevel1", 24, 30, 18, 8, 1, 1, 5},
    {"OnePositionLevel1TwoThreadsEach", 24, 30, 24, 30, 1, 2, 7},
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class TwoChoicesAtOnce : public ::testing::TestWithParam<ChoiceCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, TwoChoicesAtOnce, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(TwoChoicesAtOnce, ChooseAndShowWhatEachDoesAlone) {
    const ChoiceCase& c = GetParam();
    const BoardState rootA = randomRoot(c.seedA, c.movesA);
    const BoardState rootB = randomRoot(c.seedB, c.movesB);
    ASSERT_EQ(rootA[stage], KasMove);  // where the extra rolls are drawn
    ASSERT_GT(movesOf(rootA).entryCount, 2);
    ASSERT_GT(movesOf(rootB).entryCount, 2);
    ChoiceRequest request;
    request.level = c.level;
    request.budgetScale = 1000;  // the level's depth cap ends the deepening long before the budget
    request.seeded = true;
    request.seed = c.drawSeed;

    setClockSource(meetingClock);  // the standing clock of the choices at once, meeting nobody here
    Search aloneA(options(c.threads));
    Search aloneB(options(c.threads));
    BoardState positionA = rootA;
    BoardState positionB = rootB;
    const Chosen a = choose(aloneA, positionA, request);
    const Chosen b = choose(aloneB, positionB, request);
    setClockSource(nullptr);
    ASSERT_EQ(a.result, 0);
    ASSERT_EQ(b.result, 0);
    EXPECT_EQ(a.iterations, levelSettings(c.level).depthCap);

    Search searchA(options(c.threads));
    Search searchB(options(c.threads));
    BoardState copyA = rootA;
    BoardState copyB = rootB;
    Chosen atOnceA;
    Chosen atOnceB;
    // The third reading comes before the second iteration: the rest of the deepening and
    // the draws run at the same time.
    const bool met = runAtOnce(
        3, {[&] { atOnceA = choose(searchA, copyA, request); }, [&] { atOnceB = choose(searchB, copyB, request); }});
    EXPECT_TRUE(met) << "the two choices never ran at the same time";

    const Chosen* alone[2] = {&a, &b};
    const Chosen* together[2] = {&atOnceA, &atOnceB};
    for (int k = 0; k < 2; ++k) {
        const char* which = k == 0 ? "choice A" : "choice B";
        EXPECT_EQ(together[k]->result, 0) << which;
        EXPECT_EQ(together[k]->iterations, alone[k]->iterations) << which;
        EXPECT_TRUE(sameList(together[k]->list, alone[k]->list)) << which;
        EXPECT_EQ(together[k]->list.entries[0].ordinal, alone[k]->list.entries[0].ordinal) << which;
        EXPECT_EQ(together[k]->shownTimes, alone[k]->shownTimes) << which;
        if (c.threads == 1) {
            EXPECT_EQ(together[k]->shown, alone[k]->shown) << which;
            EXPECT_EQ(together[k]->kept, alone[k]->kept) << which;
        } else {
            EXPECT_EQ(withoutNodes(together[k]->shown), withoutNodes(alone[k]->shown)) << which;
        }
        EXPECT_NE(together[k]->shown.find("\nRoll: "), std::string::npos) << together[k]->shown;
    }
    if (c.seedA == c.seedB && c.movesA == c.movesB) {
        EXPECT_EQ(atOnceA.list.entries[0].ordinal, atOnceB.list.entries[0].ordinal);
        EXPECT_EQ(withoutNodes(atOnceA.shown), withoutNodes(atOnceB.shown));
    }
}

// ---- Each search's own table ---------------------------------------------------------------

TEST(OwnTable, AnswersWhatItKnowsAndNoOtherSearchSeesIt) {
    const BoardState root = randomRoot(6, 8);
    const int depth = 10;
    Search first;
    BoardState p = root;
    const Found cold = searchToDepth(first, p, depth);
    ASSERT_GT(cold.nodes, 10000);

    // The same search again: its table knows the position, and answers it.
    const Found warm = searchToDepth(first, p, depth);
    EXPECT_LT(warm.nodes, cold.nodes / 2);
    EXPECT_EQ(warm.scores, cold.scores);

    // Another search knows nothing of it: it makes as many nodes as the first did cold.
    Search second;
    BoardState q = root;
    EXPECT_EQ(searchToDepth(second, q, depth).nodes, cold.nodes);

    // Forgetting the table and the ordering is starting cold again.
    first.clearTable();
    first.resetOrdering();
    const Found again = searchToDepth(first, p, depth);
    EXPECT_EQ(again.nodes, cold.nodes);
    EXPECT_EQ(again.scores, cold.scores);
}

}  // namespace
