// The review of a whole game in the background: every move of a copy of its record reviewed
// in order (opponent/review.h) on a thread of its own, with a search of its own, so that the
// window goes on showing and playing meanwhile and the game's own thinker thinks undisturbed.
//
// One worker thread, made at the first review and reused, and one search, made with the
// reviewer (its owner asks for the threads: the window gives it all cores but one). The
// results are held in room made when the review starts; the review itself allocates nothing.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "engine/gamefile.h"
#include "engine/record.h"
#include "opponent/review.h"
#include "opponent/search.h"

namespace session {

// Where a review stands after a move.
struct ReviewProgress {
    int move = 0;                // the move just reviewed, 0-based
    int done = 0;                // the moves reviewed so far, that one included
    int total = 0;               // the moves of the record
    std::int32_t elapsedMs = 0;  // the time the moves so far took, by the engine's clock
};

class Reviewer {
public:
    // Told on the worker thread: after each move, with its review (depth 0 when not even the
    // first iteration finished within the budget), and once the whole record is reviewed.
    // `job` is the number that start returned. Nothing is told of a stopped review.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void moveReviewed(unsigned job, const otak::MoveReview& review, const ReviewProgress& progress) = 0;
        virtual void reviewFinished(unsigned job) = 0;
    };

    explicit Reviewer(Listener* listener = nullptr, const otak::SearchOptions& search = {});
    // Stops a review in progress and ends the worker.
    ~Reviewer();
    Reviewer(const Reviewer&) = delete;
    Reviewer& operator=(const Reviewer&) = delete;

    // Starts reviewing every move of a copy of `record`, each within `budget`. Returns the
    // review's job number. Any review in progress is stopped first.
    unsigned start(const otak::GameRecord& record, const otak::ReviewBudget& budget);

    // From start until the review is taken or stopped.
    bool reviewing() const { return reviewing_; }
    unsigned job() const { return job_; }

    // Waits until the worker has reviewed every move and told the listener so.
    void wait();

    // The review of every move, in the record's order, once the worker has finished, which
    // ends the reviewing; nothing while it is still at it.
    std::optional<std::vector<otak::MoveReview>> take();

    // Makes the review end at the search's next clock check, waits until the worker neither
    // searches nor tells the listener anything, and discards what it found. On return the
    // worker reads and reports nothing until the next start.
    void stop();

    // The reviewer's own search, for its owner to tune (threads) while it does not review.
    otak::Search& search() { return search_; }

private:
    void work();

    Listener* listener_;
    // Owned by the caller's thread.
    bool reviewing_ = false;
    unsigned job_ = 0;
    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool pending_ = false;    // a job waits for the worker
    bool running_ = false;    // the worker is at a job
    bool finished_ = false;   // the worker has reviewed every move of the current job
    bool cancelled_ = false;  // the current job was stopped: the worker reports nothing more
    bool reporting_ = false;  // the worker is telling the listener
    bool quitting_ = false;
    unsigned workerJob_ = 0;
    otak::ReviewBudget budget_;
    otak::GameRecord record_;                // the copy the worker reviews
    std::vector<otak::MoveReview> reviews_;  // room for one per move, made by start
    otak::BoardState position_{};            // the worker's root
    otak::Search search_;                    // the worker's alone while it reviews
    std::thread worker_;
};

// What a review gives a graph of the game: the score the game is worth under best play from
// side `side`'s view, once `n` moves are made, for n = 0 .. the record's move count. Up to
// the last move that is the best score of the position before move n (reviews[n].best, from
// its mover's view, turned to `side`'s); after the last move of an ended game it is what the
// search scores the ended position (otak::endedGameScore). A point with nothing to give it
// (a move not reviewed, or a game that has not ended) is otak::kNoScore. Computed here, from
// the record and the reviews together, as a file's review holds only scores from each
// mover's view and not whose they are.
std::vector<std::int32_t> scoreCurve(const otak::GameRecord& record, std::span<const otak::MoveReview> reviews,
                                     int side);

}  // namespace session
