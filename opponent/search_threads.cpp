/*
 * Helper threads sleep on a condition variable between rounds, and the caller joins each round as
 * thread 0. A round is published by raising a counter under the mutex; helpers notice the change,
 * work with the mutex released, then count themselves out until the caller may return. The helper
 * list and the number in use are read without the mutex, so the thread count must not change
 * during a round.
 */
#include "opponent/search_threads.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace otak {

namespace {

SearchStacks firstStacks;

struct Helper {
    SearchStacks stacks{};
    std::thread thread;
};

// The helper threads: each waits for the next round of work, runs its share and reports
// back. The caller of a round works as thread 0 meanwhile. Helpers beyond the number in
// use sit out the rounds, keeping their records for when they are asked for again.
class Pool {
public:
    ~Pool() { stopHelpers(); }

    int threads() const { return inUse_; }
    int threadsMade() const { return static_cast<int>(helpers_.size()) + 1; }

    SearchStacks& stacks(int thread) { return thread == 0 ? firstStacks : helpers_[thread - 1]->stacks; }

    void use(int threads) {
        while (threadsMade() < threads) {
            helpers_.push_back(std::make_unique<Helper>());
            // The round number is passed in rather than read by the new thread: a round begun
            // before that thread gets going still looks new to it, where otherwise it would be
            // missed and the caller would wait forever.
            helpers_.back()->thread = std::thread(&Pool::serve, this, threadsMade() - 1, round_);
        }
        inUse_ = threads;
    }

    void run(void (*work)(int, void*), void* arg) {
        if (inUse_ == 1) {
            work(0, arg);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            work_ = work;
            arg_ = arg;
            // With four threads made and three in use, busy_ starts at 2 and helper 3 sits out.
            roundThreads_ = inUse_;
            busy_ = inUse_ - 1;
            ++round_;
        }
        wake_.notify_all();
        work(0, arg);
        std::unique_lock<std::mutex> lock(mutex_);
        // The last decrement happens under this mutex, so whatever the helpers wrote to their
        // records is visible once the wait ends.
        done_.wait(lock, [this] { return busy_ == 0; });
    }

private:
    void serve(int thread, unsigned long long seen) {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            // Testing the counter, not just the wake-up, covers spurious wake-ups and a round
            // published before this thread began waiting.
            wake_.wait(lock, [&] { return quitting_ || round_ != seen; });
            if (quitting_) return;
            seen = round_;
            if (thread >= roundThreads_) continue;
            void (*work)(int, void*) = work_;
            void* arg = arg_;
            lock.unlock();
            work(thread, arg);
            lock.lock();
            if (--busy_ == 0) done_.notify_one();
        }
    }

    void stopHelpers() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quitting_ = true;
        }
        wake_.notify_all();
        // Joining comes before clearing, because a helper's thread uses the records freed with it.
        for (auto& helper : helpers_) helper->thread.join();
        helpers_.clear();
    }

    // Held by pointer, so growing the vector never moves a helper's records; thread k is at index
    // k - 1.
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

Pool pool;

}  // namespace

void setSearchThreads(int count) {
    if (count < 1) count = 1;
    if (count > kMostSearchThreads) count = kMostSearchThreads;
    pool.use(count);
}

int searchThreads() { return pool.threads(); }

int helpfulSearchThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    // The library reports 0 cores when it cannot tell, which counts as 1 here.
    return cores < 1 ? 1 : cores > kMostHelpfulThreads ? kMostHelpfulThreads : static_cast<int>(cores);
}

SearchStacks& searchStacksOf(int thread) { return pool.stacks(thread); }

void runOnSearchThreads(void (*work)(int, void*), void* arg) { pool.run(work, arg); }

void resetOrdering() {
    // Goes over all threads made, so helpers now sitting out do not return with old tables.
    for (int k = 0; k < pool.threadsMade(); ++k) resetOrdering(pool.stacks(k).ordering);
}

}  // namespace otak
