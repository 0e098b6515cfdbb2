// The process told to exit while the computer thinks, or a review searches: std::exit runs the exit handlers and
// destroys what has static storage while the worker may still be searching. Nothing the
// search reads may go from under it then, whoever owns the thinker. Under the sanitizers a
// read of freed memory or a race at the end shows as a report on the standard error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "session/reviewer.h"
#include "session/thinker.h"
#include "tests/session/worker_watch.h"
#include "tests/support/random_play.h"

namespace {

// Where the thinker (or the reviewer) lives when the process exits.
enum class Owner { Static, Heap, Stack };

struct ExitCase {
    const char* name;
    Owner owner;
    int threads;
    bool review = false;  // a whole game's review searching, instead of the computer's choice
};

// Tells once the review has reviewed a move: its search is then under way for the next.
class FirstReview : public session::Reviewer::Listener {
public:
    void moveReviewed(unsigned, const otak::MoveReview&, const session::ReviewProgress&) override {
        std::lock_guard<std::mutex> lock(mutex_);
        reviewed_ = true;
        changed_.notify_all();
    }
    void reviewFinished(unsigned) override {}
    void waitForOne() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return reviewed_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reviewed_ = false;
};

// A game of a few dozen moves, for a review that lasts well beyond the exit.
otak::GameRecord playedGame() {
    testboard::GameDriver game(11);
    game.start(3, 1);
    while (!game.over() && game.record().moveCount < 30) game.apply(game.randomIndex());
    return game.record();
}

// Starts reviewing a game at the strongest budget, waits until the review is under way, and
// exits.
[[noreturn]] void exitWhileReviewing(const ExitCase& c) {
    auto* watch = new FirstReview;  // outlives the worker, whatever happens to the reviewer
    otak::SearchOptions options;
    options.threads = c.threads;
    static std::unique_ptr<session::Reviewer> staticReviewer;
    session::Reviewer* reviewer = nullptr;
    std::unique_ptr<session::Reviewer> onStack;
    switch (c.owner) {
    case Owner::Static:
        staticReviewer = std::make_unique<session::Reviewer>(watch, options);
        reviewer = staticReviewer.get();
        break;
    case Owner::Heap:
        reviewer = new session::Reviewer(watch, options);  // never freed: the process ends
        break;
    case Owner::Stack:
        onStack = std::make_unique<session::Reviewer>(watch, options);
        reviewer = onStack.get();
        break;
    }
    otak::ReviewBudget budget;
    budget.budgetMs = 60000;  // each move's search lasts far beyond the exit
    budget.depthCap = 10;     // a few milliseconds a move: the review goes on at the exit
    reviewer->start(playedGame(), budget);
    watch->waitForOne();
    std::exit(1);
}

// A position in the middle of a game, with moves enough to keep Cincaluk's search busy for
// its whole four seconds.
otak::BoardState busyPosition() {
    std::mt19937 random(5);
    otak::BoardState position = testboard::randomPosition(random, 8);
    while (otak::movesOf(position).entryCount < 4) position = testboard::randomPosition(random, 8);
    return position;
}

// Starts the strongest level's choice, waits until its search is under way, and exits.
[[noreturn]] void exitWhileThinking(const ExitCase& c) {
    if (c.review) exitWhileReviewing(c);
    // The test's own listener outlives the worker whatever happens to the thinker.
    auto* watch = new sessiontest::WorkerWatch;
    otak::SearchOptions options;
    options.threads = c.threads;
    static std::unique_ptr<session::Thinker> staticThinker;
    session::Thinker* thinker = nullptr;
    std::unique_ptr<session::Thinker> onStack;
    switch (c.owner) {
    case Owner::Static:
        staticThinker = std::make_unique<session::Thinker>(watch, options);
        thinker = staticThinker.get();
        break;
    case Owner::Heap:
        thinker = new session::Thinker(watch, options);  // never freed: the process ends
        break;
    case Owner::Stack:
        onStack = std::make_unique<session::Thinker>(watch, options);
        thinker = onStack.get();
        break;
    }
    otak::ChoiceRequest request;
    request.level = 3;
    thinker->start(busyPosition(), request);
    watch->waitForATrace();
    std::exit(1);
}

class ExitWhileThinking : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitWhileThinking, EndsTheProcessWithoutAReport) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitWhileThinking(GetParam()), ::testing::ExitedWithCode(1),
                ::testing::Not(::testing::HasSubstr("Sanitizer")));
}

INSTANTIATE_TEST_SUITE_P(
    Owners, ExitWhileThinking,
    ::testing::Values(ExitCase{"StaticOneThread", Owner::Static, 1}, ExitCase{"StaticThreeThreads", Owner::Static, 3},
                      ExitCase{"HeapOneThread", Owner::Heap, 1}, ExitCase{"HeapThreeThreads", Owner::Heap, 3},
                      ExitCase{"StackThreeThreads", Owner::Stack, 3}, ExitCase{"ReviewStatic", Owner::Static, 3, true},
                      ExitCase{"ReviewHeap", Owner::Heap, 3, true}, ExitCase{"ReviewStack", Owner::Stack, 1, true}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

}  // namespace
