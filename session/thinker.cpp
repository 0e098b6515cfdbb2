#include "session/thinker.h"

#include "opponent/hint.h"

namespace session {

void applyChoice(otak::BoardState& game, const Choice& choice) {
    otak::MoveList& list = otak::movesOf(game);
    if (choice.index < 0) {
        list.entryCount = 0;
        return;
    }
    list.entries[0] = choice.entry;
    list.entryCount = 1;
}

// The choice's trace: kept with the choice, and passed on as it changes.
class Thinker::Trace : public otak::TraceSink {
public:
    Trace(Listener* listener, unsigned job, Choice& choice) : listener_(listener), job_(job), choice_(choice) {}

    void setText(const char* text) override {
        choice_.trace.assign(text);
        choice_.traced = true;
        if (listener_) listener_->traceChanged(job_, text);
    }

private:
    Listener* listener_;
    unsigned job_;
    Choice& choice_;
};

Thinker::Thinker(Listener* listener, const otak::SearchOptions& search) : listener_(listener), search_(search) {
    // Room for the longest trace, so that writing it allocates nothing.
    choice_.trace.reserve(4096);
}

Thinker::~Thinker() {
    stop();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quitting_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

unsigned Thinker::start(const otak::BoardState& position, const otak::ChoiceRequest& request) {
    return begin(position, request, -1);
}

unsigned Thinker::startHint(const otak::BoardState& position, int budgetMs) {
    return begin(position, otak::ChoiceRequest{}, budgetMs < 0 ? 0 : budgetMs);
}

unsigned Thinker::begin(const otak::BoardState& position, const otak::ChoiceRequest& request, int hintBudgetMs) {
    stop();
    // A stop asked while nothing was thought (askToStop) is not this choice's.
    search_.clearStop();
    if (!worker_.joinable()) worker_ = std::thread(&Thinker::work, this);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        position_ = position;
        // The search knows pieces, not the highlight that lights some of them on the board (a
        // hint is asked for while the highlight cycles): a lit piece would be no piece to it.
        for (int cell = 0; cell < otak::kCellCount; ++cell) {
            position_[otak::cells + cell] = otak::unmarkedCode(position_[otak::cells + cell]);
        }
        // The copy's list is the position's: at a choice among alternative captures it is not
        // listed again.
        workerJob_ = ++job_;
        hintBudgetMs_ = hintBudgetMs;
        request_ = request;
        pending_ = true;
        made_ = false;
    }
    changed_.notify_all();
    thinking_ = true;
    return job_;
}

void Thinker::wait() {
    if (!thinking_) return;
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return made_; });
}

std::optional<Choice> Thinker::take() {
    if (!thinking_) return std::nullopt;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!made_) return std::nullopt;
        made_ = false;
    }
    thinking_ = false;
    // The worker leaves the choice alone until the next start.
    return choice_;
}

void Thinker::stop() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (thinking_) {
        thinking_ = false;
        if (pending_) {
            pending_ = false;  // the worker never took it up
        } else {
            search_.requestStop();
            changed_.wait(lock, [this] { return made_; });
            made_ = false;
            // The search has returned: the next one may run to its end.
            search_.clearStop();
        }
    }
    // Nor does the worker still tell the listener of a choice: once stopped, it reads and
    // reports nothing, so whatever it reports to may go.
    changed_.wait(lock, [this] { return !reporting_; });
}

void Thinker::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return pending_ || quitting_; });
        if (quitting_) return;
        pending_ = false;
        const unsigned job = workerJob_;
        const int hintBudgetMs = hintBudgetMs_;
        const otak::ChoiceRequest request = request_;
        lock.unlock();

        // The copy and the choice are the worker's alone until the choice is made.
        choice_.index = -1;
        choice_.traced = false;
        choice_.trace.clear();
        choice_.depth = 0;
        if (hintBudgetMs >= 0) {
            const otak::BestMove best = otak::findBestMove(search_, position_, hintBudgetMs, otak::kDeepestSearch);
            choice_.index = best.index;
            choice_.depth = best.depth;
            choice_.entry = best.entry;
        } else {
            Trace trace(listener_, job, choice_);
            choice_.index = otak::chooseComputerMove(search_, position_, request, trace);
        }
        if (hintBudgetMs < 0 && choice_.index >= 0) choice_.entry = otak::movesOf(position_).entries[choice_.index];

        lock.lock();
        made_ = true;
        reporting_ = true;
        lock.unlock();
        changed_.notify_all();
        if (listener_) listener_->choiceMade(job);
        lock.lock();
        reporting_ = false;
        changed_.notify_all();
    }
}

}  // namespace session
