// The search object: its parts, and searchToDepth and sortRootMoves, the entry points of a
// search whichever walk runs on however many threads.
#include "opponent/search.h"

#include <thread>
#include <utility>

#include "opponent/search_threads.h"
#include "opponent/transposition.h"

namespace otak {

struct Search::Parts {
    explicit Parts(const SearchOptions& options) : table(options.adviseMemory) { threads.use(options.threads); }
    TranspositionTable table;
    SearchThreads threads;
    // By root list index, sorted along with the list: the nodes the last iteration made for
    // each root move (by the thread that claimed it), so that the next hands out the
    // longest first and no thread is left with a long one at the end.
    std::int32_t rootNodes[kMoveListRoom] = {};
    std::uint8_t rootOrder[kMoveListRoom] = {};
};

namespace {

struct Job {
    SearchShare share;
    SearchWalk walk;
    std::int32_t deadline;
    SearchThreads* threads;
};

void searchShareOf(int thread, void* arg) {
    Job& job = *static_cast<Job*>(arg);
    SearchStacks& t = job.threads->stacks(thread);
    t.thread = thread;
    t.nodes = 0;
    t.reached = 0;
    t.timedOut = false;
    t.deadline = job.deadline;
    if (job.walk == SearchWalk::FullWidth) {
        fullWidthWalk(t, job.share);
    } else {
        prunedWalk(t, job.share);
    }
}

}  // namespace

int helpfulSearchThreads(int cores) {
    const int threads = cores - 1;
    return threads < 1 ? 1 : threads > kMostHelpfulThreads ? kMostHelpfulThreads : threads;
}

int helpfulSearchThreads() { return helpfulSearchThreads(static_cast<int>(std::thread::hardware_concurrency())); }

Search::Search(const SearchOptions& options) : parts_(std::make_unique<Parts>(options)), walk_(options.walk) {
    for (std::int32_t& score : rootScores_) score = kNoScore;
}

Search::~Search() = default;

void Search::setThreads(int count) { parts_->threads.use(count); }
int Search::threads() const { return parts_->threads.threads(); }

void Search::beginRoot(BoardState& root) {
    root_ = &root;
    for (std::int32_t& score : rootScores_) score = kNoScore;
    for (std::int32_t& nodes : parts_->rootNodes) nodes = 0;
    iterations_ = 0;
}

int Search::searchToDepth(int depth, std::int32_t& deadline) {
    if (depth < 1) depth = 1;
    if (depth > kDeepestSearch) depth = kDeepestSearch;
    SearchThreads& threads = parts_->threads;
    Job job;
    job.share.depth = depth;
    job.share.threads = threads.threads();
    job.share.root = root_;
    job.share.rootList = &movesOf(*root_);
    job.share.table = &parts_->table;
    job.share.rootScores = rootScores_;
    job.share.stopRequested = &stopRequested_;
    // One thread takes the root moves in the list's order; more take the largest first
    // (a stable insertion sort: equal ones stay in the list's order).
    std::uint8_t* order = parts_->rootOrder;
    const int c = root_->list.entryCount;
    for (int i = 0; i < c; ++i) {
        int j = i;
        const std::int32_t nodes = parts_->rootNodes[i];
        while (threads.threads() > 1 && j > 0 && parts_->rootNodes[order[j - 1]] < nodes) {
            order[j] = order[j - 1];
            --j;
        }
        order[j] = static_cast<std::uint8_t>(i);
    }
    job.share.rootOrder = order;
    job.share.rootNodes = parts_->rootNodes;
    job.share.busy.store(threads.threads(), std::memory_order_relaxed);
    for (int k = 0; k < threads.threads(); ++k) {
        SearchStacks& t = threads.stacks(k);
        job.share.stacks[k] = &t;
        // A stopped search may have left records open; nobody is inside them now.
        for (SplitPoint& sp : t.splits) {
            if ((sp.generation.load(std::memory_order_relaxed) & 1) != 0) closeSplit(sp);
            sp.helpers.store(0, std::memory_order_relaxed);
        }
        t.openSplits.store(0, std::memory_order_relaxed);
    }
    job.walk = walk_;
    job.deadline = deadline;
    job.threads = &threads;
    if (walk_ == SearchWalk::Pruned) parts_->table.age();
    threads.run(searchShareOf, &job);

    // Every thread moved its own copy of the deadline by its own clock readings; the
    // latest stands. With one thread that is exactly the one deadline moved.
    nodeCount_ = 0;
    busiestThreadNodes_ = 0;
    int reached = 0;
    timedOut_ = false;
    for (int k = 0; k < threads.threads(); ++k) {
        const SearchStacks& t = threads.stacks(k);
        nodeCount_ += t.nodes;
        if (t.nodes > busiestThreadNodes_) busiestThreadNodes_ = t.nodes;
        if (t.reached > reached) reached = t.reached;
        timedOut_ = timedOut_ || t.timedOut;
        if (k == 0 || t.deadline > deadline) deadline = t.deadline;
    }
    return reached;
}

void Search::sortRootMoves() {
    MoveList& list = movesOf(*root_);
    const int c = list.entryCount;
    for (int i = 0; i + 1 < c; ++i) {
        int j = i;
        for (int k = i + 1; k < c; ++k) {
            if (rootScores_[k] > rootScores_[j]) j = k;  // strictly greater: the first of equals stays
        }
        std::swap(rootScores_[i], rootScores_[j]);
        std::swap(parts_->rootNodes[i], parts_->rootNodes[j]);
        std::swap(list.entries[i], list.entries[j]);
    }
}

void Search::clearTable() { parts_->table.clear(); }

void Search::resetOrdering() {
    for (int k = 0; k < parts_->threads.threadsMade(); ++k) otak::resetOrdering(parts_->threads.stacks(k).ordering);
}

std::span<std::byte> Search::tableMemory() { return parts_->table.memory(); }

}  // namespace otak
