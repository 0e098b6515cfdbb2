#include "opponent/search_threads.h"

namespace otak {

SearchThreads::SearchThreads() : first_(std::make_unique<SearchStacks>()) { resetOrdering(first_->ordering); }

SearchThreads::~SearchThreads() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quitting_ = true;
    }
    wake_.notify_all();
    for (auto& helper : helpers_) helper->thread.join();
}

void SearchThreads::use(int count) {
    if (count < 1) count = 1;
    if (count > kMostSearchThreads) count = kMostSearchThreads;
    while (threadsMade() < count) {
        helpers_.push_back(std::make_unique<Helper>());
        resetOrdering(helpers_.back()->stacks.ordering);
        helpers_.back()->thread = std::thread(&SearchThreads::serve, this, threadsMade() - 1, round_);
    }
    inUse_ = count;
}

void SearchThreads::run(void (*work)(int, void*), void* arg) {
    if (inUse_ == 1) {
        work(0, arg);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        work_ = work;
        arg_ = arg;
        roundThreads_ = inUse_;
        busy_ = inUse_ - 1;
        ++round_;
    }
    wake_.notify_all();
    work(0, arg);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
}

// Each helper waits for the next round of work, runs its share and reports back. The caller
// of a round works as thread 0 meanwhile. Helpers beyond the number in use sit out the
// rounds, keeping their stacks for when they are asked for again.
void SearchThreads::serve(int thread, unsigned long long seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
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

}  // namespace otak
