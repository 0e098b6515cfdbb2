/*
 * Reviews the moves of a recorded game one after another on a worker thread, and turns such
 * reviews into a curve of scores seen from one side. Caller and worker meet through flags under
 * mutex_: start raises pending_, the worker trades it for running_ and at the end raises
 * finished_, which lets take hand out the results. In between, the worker uses the record, reviews
 * and search without the lock, so start calls stop before it writes them. Listener calls are made
 * with the mutex free and reporting_ raised.
 */
#include "session/reviewer.h"

#include "engine/clock.h"

namespace session {

Reviewer::Reviewer(Listener* listener, const otak::SearchOptions& search) : listener_(listener), search_(search) {
    reviews_.reserve(otak::kMoveLogRoom);
}

Reviewer::~Reviewer() {
    // Without this stop, a busy worker would see quitting_ only after the rest of the record.
    stop();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quitting_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

unsigned Reviewer::start(const otak::GameRecord& record, const otak::ReviewBudget& budget) {
    stop();
    if (!worker_.joinable()) worker_ = std::thread(&Reviewer::work, this);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        record_ = record;
        budget_ = budget;
        reviews_.assign(static_cast<std::size_t>(record.moveCount), otak::MoveReview{});
        workerJob_ = ++job_;
        pending_ = true;
        finished_ = false;
        cancelled_ = false;
    }
    changed_.notify_all();
    reviewing_ = true;
    return job_;
}

void Reviewer::wait() {
    if (!reviewing_) return;
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return finished_ && !reporting_; });
}

std::optional<std::vector<otak::MoveReview>> Reviewer::take() {
    if (!reviewing_) return std::nullopt;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!finished_) return std::nullopt;
        finished_ = false;
    }
    reviewing_ = false;
    // The worker leaves the reviews alone until the next start.
    return reviews_;
}

// Must not be called from a listener method: it would wait for reporting_ to fall, which the
// worker sees to only after that method returns.
void Reviewer::stop() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (reviewing_) {
        reviewing_ = false;
        if (pending_) {
            pending_ = false;  // the worker never took it up
        } else {
            // Also reached when the job has finished but was not taken; running_ is then false and
            // the wait ends at once.
            cancelled_ = true;
            search_.requestStop();
            changed_.wait(lock, [this] { return !running_; });
            // The search has returned: the next review may run to its end.
            search_.clearStop();
        }
        finished_ = false;
    }
    // Nor does the worker still tell the listener anything: once stopped, it reads and
    // reports nothing, so whatever it reports to may go.
    changed_.wait(lock, [this] { return !reporting_; });
}

void Reviewer::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || quitting_; });
        if (quitting_) return;
        // Both flags change under one hold of the lock, so stop finds the job either still pending
        // or already running.
        pending_ = false;
        running_ = true;
        const unsigned job = workerJob_;
        const otak::ReviewBudget budget = budget_;
        const int total = record_.moveCount;
        lock.unlock();

        // The record, the reviews and the root are the worker's alone until it finishes.
        const std::int32_t t0 = otak::readClock();
        bool cancelled = false;
        for (int move = 0; move < total && !cancelled; ++move) {
            const std::optional<otak::MoveReview> review = otak::reviewMove(search_, record_, move, budget, position_);
            // Not reviewed and not stopped: no iteration finished within the budget, which
            // the listener hears of as a review of depth 0.
            if (review) reviews_[move] = *review;
            ReviewProgress progress;
            progress.move = move;
            progress.done = move + 1;
            progress.total = total;
            progress.elapsedMs = otak::readClock() - t0;
            lock.lock();
            // cancelled_ is read and reporting_ raised under the same hold of the lock, so stop
            // cannot return between the check and the call.
            cancelled = cancelled_;
            if (!cancelled) {
                reporting_ = true;
                lock.unlock();
                if (listener_) listener_->moveReviewed(job, reviews_[move], progress);
                lock.lock();
                reporting_ = false;
                changed_.notify_all();
            }
            lock.unlock();
        }

        lock.lock();
        running_ = false;
        // Reads the shared flag again, as a stop may come after the last move's check.
        if (!cancelled_) {
            finished_ = true;
            reporting_ = true;
            lock.unlock();
            changed_.notify_all();
            if (listener_) listener_->reviewFinished(job);
            lock.lock();
            reporting_ = false;
        }
        changed_.notify_all();
    }
}

std::vector<std::int32_t> scoreCurve(const otak::GameRecord& record, std::span<const otak::MoveReview> reviews,
                                     int side) {
    // One point more than moves: 3 moves give points 0 to 3, the last for the final position.
    std::vector<std::int32_t> curve(static_cast<std::size_t>(record.moveCount) + 1, otak::kNoScore);
    otak::BoardState position;
    for (int n = 0; n <= record.moveCount; ++n) {
        if (!otak::rebuildPosition(record, n, position)) break;
        const bool own = position[otak::sideToMove] == side;
        std::int32_t score = otak::kNoScore;
        if (n < record.moveCount) {
            if (static_cast<std::size_t>(n) < reviews.size() && reviews[n].depth > 0) score = reviews[n].best;
        } else if (position[otak::stage] == otak::GameOver) {
            score = otak::endedGameScore(position);
        }
        // With side 1 asked for, a best of 12 for side 0 becomes -12. kNoScore is never negated,
        // so it stays recognisable.
        if (score != otak::kNoScore) curve[n] = own ? score : -score;
    }
    return curve;
}

}  // namespace session
