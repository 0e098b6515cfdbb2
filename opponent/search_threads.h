// The threads that share one search's root moves, and each one's stacks. Thread 0 is the
// caller's own thread; the others are made, with their stacks, when more threads are asked
// for than ever before, and wait between searches, so that no search creates a thread or
// allocates anything. Every search has its own, so two searches never share a thread or a
// stack.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "opponent/search_stacks.h"

namespace otak {

class SearchThreads {
public:
    SearchThreads();
    // Ends the helper threads; none may be running a round.
    ~SearchThreads();
    SearchThreads(const SearchThreads&) = delete;
    SearchThreads& operator=(const SearchThreads&) = delete;

    // From the next round on, `count` threads (1 .. kMostSearchThreads) work.
    void use(int count);
    int threads() const { return inUse_; }
    int threadsMade() const { return static_cast<int>(helpers_.size()) + 1; }

    // The stacks of thread `thread` (0 .. threadsMade() - 1).
    SearchStacks& stacks(int thread) { return thread == 0 ? *first_ : helpers_[thread - 1]->stacks; }

    // Runs work(thread, arg) on every thread in use, the calling thread as thread 0, and
    // returns once all of them have returned.
    void run(void (*work)(int thread, void* arg), void* arg);

private:
    struct Helper {
        SearchStacks stacks{};
        std::thread thread;
    };

    void serve(int thread, unsigned long long seen);

    std::unique_ptr<SearchStacks> first_;
    std::vector<std::unique_ptr<Helper>> helpers_;
    int inUse_ = 1;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    unsigned long long round_ = 0;
    int roundThreads_ = 1;
    int busy_ = 0;
    bool quitting_ = false;
    void (*work_)(int, void*) = nullptr;
    void* arg_ = nullptr;
};

}  // namespace otak
