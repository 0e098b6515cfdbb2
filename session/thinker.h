// The computer's choice on a thread of its own, so that the window keeps painting and
// answering while the computer thinks.
//
// The worker chooses on a copy of the game position, unlit by the highlight, whose list
// starts as the position's, with a search of its own: the window may go on reading, painting
// and changing the game position meanwhile, and other thinkers may think at the same time.
// The choice is chooseComputerMove's: the same move and trace as on the window's own thread
// for the same clock and random draws.
//
// One worker thread, made at the first choice and reused, and one search, made with the
// thinker; the choice itself allocates nothing.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/position.h"
#include "opponent/choice.h"
#include "opponent/search.h"

namespace session {

// A choice as the worker made it.
struct Choice {
    int index = -1;           // chooseComputerMove's answer: 0, or -1 with nothing to choose
    otak::MoveEntry entry{};  // the chosen entry, when index is 0
    bool traced = false;      // the choice wrote a trace
    std::string trace;        // the trace as the choice left it
    int depth = 0;            // a hint's: the deepest iteration that finished
};

// Puts a choice made on a copy of `game` into the game position's list, as
// chooseComputerMove leaves it: the chosen entry as the only one, or no entry when there
// was nothing to choose.
void applyChoice(otak::BoardState& game, const Choice& choice);

class Thinker {
public:
    // Told on the worker thread: each time the choice's trace changes, and once the
    // choice is made. `job` is the number that start returned.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void traceChanged(unsigned job, const char* text) = 0;
        virtual void choiceMade(unsigned job) = 0;
    };

    explicit Thinker(Listener* listener = nullptr, const otak::SearchOptions& search = {});
    // Stops a choice in progress and ends the worker.
    ~Thinker();
    Thinker(const Thinker&) = delete;
    Thinker& operator=(const Thinker&) = delete;

    // Starts choosing the move of the side to move in a copy of `position`, as `request`
    // asks (the level, the budget). Returns the choice's job number. Any choice in progress
    // is stopped first.
    unsigned start(const otak::BoardState& position, const otak::ChoiceRequest& request);
    // Starts looking for the best move of the side to move in a copy of `position`, as the
    // strongest opponent's search sees it within `budgetMs`: a hint. The choice's index is 0
    // with the best entry, or -1; `depth` tells how deep the search finished.
    unsigned startHint(const otak::BoardState& position, int budgetMs);

    // From start until the choice is taken or stopped.
    bool thinking() const { return thinking_; }
    unsigned job() const { return job_; }

    // Waits until the worker has made the current choice.
    void wait();

    // The current choice once it is made, which ends the thinking; nothing while the worker
    // is still at it.
    std::optional<Choice> take();

    // Makes the current choice end at the search's next clock check, waits until it has,
    // and discards it. On return the worker reads and reports nothing until the next start.
    void stop();
    // Asks the choice in progress to end at the search's next clock check, from any thread,
    // without waiting; stop still ends the thinking as above.
    void askToStop() { search_.requestStop(); }

    // The thinker's own search, for its owner to tune (threads, walk) while it does not think.
    otak::Search& search() { return search_; }

private:
    class Trace;
    unsigned begin(const otak::BoardState& position, const otak::ChoiceRequest& request, int hintBudgetMs);
    void work();

    Listener* listener_;
    // Owned by the caller's thread.
    bool thinking_ = false;
    unsigned job_ = 0;
    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool pending_ = false;    // a job waits for the worker
    bool made_ = false;       // the worker has made the current job's choice
    bool reporting_ = false;  // the worker is telling the listener of its choice
    bool quitting_ = false;
    unsigned workerJob_ = 0;
    int hintBudgetMs_ = -1;  // the job is a hint with this budget; -1: the computer's choice
    otak::ChoiceRequest request_;
    otak::BoardState position_{};  // the copy the worker chooses on
    Choice choice_;
    otak::Search search_;  // the worker's alone while it thinks
    std::thread worker_;
};

}  // namespace session
