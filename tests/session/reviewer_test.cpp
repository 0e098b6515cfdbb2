// The review of a whole game on the reviewer's worker: every move reviewed in order and
// reported as it is, the same reviews as reviewing the moves one by one, while another search
// runs beside it; a stop mid-way that ends it and leaves nothing more reported; the score
// curve a graph draws from the reviews. Depth caps and the test's clock make every result
// independent of the machine's speed.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "session/reviewer.h"
#include "tests/session/worker_watch.h"
#include "tests/support/random_play.h"

namespace {

using namespace otak;

constexpr int kNoDeadline = 1 << 29;

struct Report {
    unsigned job;
    MoveReview review;
    session::ReviewProgress progress;
};

// What the worker tells, kept for the test's thread. With `standAfter` set, the listener stops
// the test's clock once that many moves are reported: the move under review then never
// reaches its deadline, and only a stop ends it.
class ReviewWatch : public session::Reviewer::Listener {
public:
    void moveReviewed(unsigned job, const MoveReview& review, const session::ReviewProgress& progress) override {
        std::lock_guard<std::mutex> lock(mutex_);
        reports_.push_back({job, review, progress});
        if (progress.done == standAfter) sessiontest::clockRuns = false;
        changed_.notify_all();
    }
    void reviewFinished(unsigned job) override {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(job);
        changed_.notify_all();
    }

    void waitForReports(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return reports_.size() >= count; });
    }
    std::vector<Report> reports() {
        std::lock_guard<std::mutex> lock(mutex_);
        return reports_;
    }
    std::vector<unsigned> finished() {
        std::lock_guard<std::mutex> lock(mutex_);
        return finished_;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        reports_.clear();
        finished_.clear();
    }

    int standAfter = -1;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Report> reports_;
    std::vector<unsigned> finished_;
};

GameRecord wholeGame(std::uint32_t seed) {
    testboard::GameDriver game(seed);
    game.start(static_cast<int>(seed % kPatternCount), static_cast<int>(seed % 2));
    while (!game.over()) game.apply(game.randomIndex());
    return game.record();
}

std::vector<MoveReview> oneByOne(const GameRecord& record, const ReviewBudget& budget) {
    Search search;
    BoardState position;
    std::vector<MoveReview> out;
    for (int move = 0; move < record.moveCount; ++move) {
        const std::optional<MoveReview> review = reviewMove(search, record, move, budget, position);
        out.push_back(review.value_or(MoveReview{}));
    }
    return out;
}

void expectSameReview(const MoveReview& a, const MoveReview& b, int move) {
    EXPECT_EQ(a.depth, b.depth) << "move " << move;
    EXPECT_EQ(a.played, b.played) << "move " << move;
    EXPECT_EQ(a.best, b.best) << "move " << move;
    EXPECT_EQ(a.bestOrdinal, b.bestOrdinal) << "move " << move;
}

// Another search on a thread of its own, 39 plies deep on the standing clock: it searches until
// it is stopped.
class OtherSearch {
public:
    OtherSearch() {
        loadPattern(root_, patternTable[11]);
        thread_ = std::thread([this] {
            std::int32_t deadline = kNoDeadline;
            search_.beginRoot(root_);
            search_.deepen(deadline, kDeepestSearch, nullptr);
        });
    }
    // Stops it; whether it was still searching.
    bool stop() {
        const bool searching = !search_.stopRequested();
        search_.requestStop();
        thread_.join();
        return searching && search_.iterations() > 0;
    }

private:
    BoardState root_;
    Search search_;
    std::thread thread_;
};

class Reviewing : public ::testing::Test {
protected:
    void SetUp() override {
        sessiontest::resetTestClock(false);
        setClockSource(sessiontest::testClock);
    }
    void TearDown() override { setClockSource(nullptr); }
};

class ReviewingOnThreads : public Reviewing, public ::testing::WithParamInterface<int> {};

TEST_P(ReviewingOnThreads, AWholeGameBesideAnotherSearchIsItsMovesReviewedOneByOne) {
    const GameRecord record = wholeGame(7);
    ASSERT_GT(record.moveCount, 20);
    const ReviewBudget budget{kNoDeadline, 4};
    const std::vector<MoveReview> expected = oneByOne(record, budget);

    OtherSearch other;
    ReviewWatch watch;
    std::vector<MoveReview> taken;
    unsigned job = 0;
    {
        session::Reviewer reviewer(&watch, SearchOptions{GetParam()});
        EXPECT_EQ(reviewer.search().threads(), GetParam());
        job = reviewer.start(record, budget);
        EXPECT_TRUE(reviewer.reviewing());
        reviewer.wait();
        const std::optional<std::vector<MoveReview>> reviews = reviewer.take();
        ASSERT_TRUE(reviews.has_value());
        EXPECT_FALSE(reviewer.reviewing());
        taken = *reviews;
    }
    EXPECT_TRUE(other.stop()) << "the other search ran throughout";

    ASSERT_EQ(taken.size(), expected.size());
    const std::vector<Report> reports = watch.reports();
    ASSERT_EQ(reports.size(), expected.size());
    for (int move = 0; move < record.moveCount; ++move) {
        expectSameReview(taken[move], expected[move], move);
        expectSameReview(reports[move].review, expected[move], move);
        EXPECT_EQ(reports[move].job, job);
        EXPECT_EQ(reports[move].progress.move, move) << "in the record's order";
        EXPECT_EQ(reports[move].progress.done, move + 1);
        EXPECT_EQ(reports[move].progress.total, record.moveCount);
        EXPECT_GE(expected[move].depth, 1);
        EXPECT_GE(expected[move].loss(), 0);
    }
    EXPECT_EQ(watch.finished(), std::vector<unsigned>{job}) << "told once of the end, after every move";
}

INSTANTIATE_TEST_SUITE_P(SearchThreads, ReviewingOnThreads, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + (info.param == 1 ? "Thread" : "Threads");
                         });

TEST_F(Reviewing, AStopMidWayEndsTheReviewAndNothingMoreIsReported) {
    const GameRecord record = wholeGame(3);
    ASSERT_GT(record.moveCount, 10);
    ReviewWatch watch;
    watch.standAfter = 3;
    session::Reviewer reviewer(&watch);
    // The first three moves end at their deadline on the running clock; the fourth, on the
    // clock the listener stopped, goes on until it is stopped.
    sessiontest::resetTestClock(true);
    const ReviewBudget budget{50, kDeepestSearch};
    const unsigned job = reviewer.start(record, budget);
    watch.waitForReports(3);
    reviewer.stop();
    EXPECT_FALSE(reviewer.reviewing());
    EXPECT_FALSE(reviewer.take().has_value());
    EXPECT_FALSE(reviewer.search().stopRequested()) << "the next review may run";
    const std::vector<Report> stopped = watch.reports();
    EXPECT_EQ(stopped.size(), 3u) << "the move under way when it stopped is not reported";
    EXPECT_TRUE(watch.finished().empty());
    for (const Report& r : stopped) EXPECT_EQ(r.job, job);

    // The next review runs to its end, and only its own moves are reported from then on.
    watch.clear();
    watch.standAfter = -1;
    sessiontest::resetTestClock(true);
    const unsigned next = reviewer.start(record, budget);
    EXPECT_NE(next, job);
    reviewer.wait();
    const std::optional<std::vector<MoveReview>> reviews = reviewer.take();
    ASSERT_TRUE(reviews.has_value());
    ASSERT_EQ(reviews->size(), static_cast<std::size_t>(record.moveCount));
    const std::vector<Report> reports = watch.reports();
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(record.moveCount));
    std::int32_t elapsed = 0;
    for (const Report& r : reports) {
        EXPECT_EQ(r.job, next);
        EXPECT_GE(r.review.depth, 1) << "move " << r.progress.move;
        EXPECT_GE(r.progress.elapsedMs, elapsed) << "the time so far only grows";
        elapsed = r.progress.elapsedMs;
    }
    EXPECT_GT(elapsed, 0) << "the reviews took time on the ticking clock";
    EXPECT_EQ(watch.finished(), std::vector<unsigned>{next});
}

TEST_F(Reviewing, StopsRightAfterTheStartAndAReviewerDestroyedWhileReviewingEndAtOnce) {
    const GameRecord record = wholeGame(5);
    const ReviewBudget endless{kNoDeadline, kDeepestSearch};  // on the standing clock
    ReviewWatch watch;
    {
        session::Reviewer first(&watch);
        for (int k = 0; k < 5; ++k) {
            first.start(record, endless);
            first.stop();
            EXPECT_FALSE(first.reviewing());
            EXPECT_FALSE(first.search().stopRequested());
        }
        // A start while a review is under way stops that one first.
        first.start(record, endless);
        first.start(record, endless);
        session::Reviewer second(&watch);
        second.start(record, endless);
    }
    EXPECT_TRUE(watch.reports().empty());
    EXPECT_TRUE(watch.finished().empty());
}

TEST_F(Reviewing, AGameOfNoMovesIsReviewedAtOnce) {
    GameRecord record;
    BoardState position;
    beginRecord(record, position, 0, Rules{});
    ReviewWatch watch;
    session::Reviewer reviewer(&watch);
    const unsigned job = reviewer.start(record, {kNoDeadline, 3});
    reviewer.wait();
    const std::optional<std::vector<MoveReview>> reviews = reviewer.take();
    ASSERT_TRUE(reviews.has_value());
    EXPECT_TRUE(reviews->empty());
    EXPECT_TRUE(watch.reports().empty());
    EXPECT_EQ(watch.finished(), std::vector<unsigned>{job});
}

// ---- The score curve ------------------------------------------------------------------------

TEST_F(Reviewing, TheScoreCurveIsEachPositionsBestScoreFromOneSideAndTheEndedGameLast) {
    const GameRecord record = wholeGame(11);
    const int n = record.moveCount;
    const std::vector<MoveReview> reviews = oneByOne(record, {kNoDeadline, 4});
    const std::vector<std::int32_t> bottom = session::scoreCurve(record, reviews, 1);
    const std::vector<std::int32_t> top = session::scoreCurve(record, reviews, 0);
    ASSERT_EQ(bottom.size(), static_cast<std::size_t>(n) + 1);
    ASSERT_EQ(top.size(), bottom.size());
    for (int k = 0; k <= n; ++k) {
        BoardState position;
        ASSERT_TRUE(rebuildPosition(record, k, position));
        const int mover = position[sideToMove];
        const std::int32_t own = k < n ? reviews[k].best : endedGameScore(position);
        EXPECT_EQ(bottom[k], mover == 1 ? own : -own) << "after " << k << " moves";
        EXPECT_EQ(top[k], -bottom[k]) << "after " << k << " moves";
    }
    // The move that ended the game is worth, from its mover's side, what the ended game is.
    BoardState beforeLast;
    ASSERT_TRUE(rebuildPosition(record, n - 1, beforeLast));
    const int lastMover = beforeLast[sideToMove];
    EXPECT_EQ(lastMover == 1 ? reviews[n - 1].played : -reviews[n - 1].played, bottom[n]);
    EXPECT_NE(bottom[n], kNoScore);
}

TEST_F(Reviewing, TheScoreCurveHasNoPointWhereThereIsNothingToGiveIt) {
    GameRecord record = wholeGame(13);
    std::vector<MoveReview> reviews = oneByOne(record, {kNoDeadline, 3});
    reviews[4] = MoveReview{};  // a move the review did not reach
    reviews.resize(10);         // a review still under way
    const std::vector<std::int32_t> curve = session::scoreCurve(record, reviews, 1);
    ASSERT_EQ(curve.size(), static_cast<std::size_t>(record.moveCount) + 1);
    for (int k = 0; k < record.moveCount; ++k) {
        EXPECT_EQ(curve[k] == kNoScore, k == 4 || k >= 10) << "after " << k << " moves";
    }
    EXPECT_NE(curve[record.moveCount], kNoScore) << "the ended game needs no review";

    record.moveCount -= 3;  // a game that goes on
    const std::vector<std::int32_t> going = session::scoreCurve(record, oneByOne(record, {kNoDeadline, 3}), 1);
    ASSERT_EQ(going.size(), static_cast<std::size_t>(record.moveCount) + 1);
    EXPECT_EQ(going.back(), kNoScore);
    EXPECT_NE(going.front(), kNoScore);
}

}  // namespace
