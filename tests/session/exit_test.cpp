// The process told to exit while the computer thinks: std::exit runs the exit handlers and
// destroys what has static storage while the worker may still be searching. Nothing the
// search reads may go from under it then, whoever owns the thinker. Under the sanitizers a
// read of freed memory or a race at the end shows as a report on the standard error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "session/thinker.h"
#include "tests/session/worker_watch.h"
#include "tests/support/random_play.h"

namespace {

// Where the thinker lives when the process exits.
enum class Owner { Static, Heap, Stack };

struct ExitCase {
    const char* name;
    Owner owner;
    int threads;
};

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

INSTANTIATE_TEST_SUITE_P(Owners, ExitWhileThinking,
                         ::testing::Values(ExitCase{"StaticOneThread", Owner::Static, 1},
                                           ExitCase{"StaticThreeThreads", Owner::Static, 3},
                                           ExitCase{"HeapOneThread", Owner::Heap, 1},
                                           ExitCase{"HeapThreeThreads", Owner::Heap, 3},
                                           ExitCase{"StackThreeThreads", Owner::Stack, 3}),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

}  // namespace
