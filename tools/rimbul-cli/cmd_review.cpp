// rimbul-cli review: every move of a kept game scored by the strongest opponent's search,
// one JSON line a move as it is reviewed, and what each side lost.
#include <cstdio>
#include <optional>
#include <string>

#include "opponent/review.h"
#include "tools/rimbul-cli/commands.h"
#include "tools/rimbul-cli/gamefiles.h"
#include "tools/rimbul-cli/output.h"

namespace cli {

using namespace otak;

namespace {

// A move that loses this much against the best one, or more, is a mistake: a run of three
// two-point pieces, or a won game thrown away.
constexpr int kMistakeLoss = 5;

}  // namespace

const char* const kReviewHelp =
    "Usage: rimbul-cli review FILE [--budget-ms MS] [--depth D] [--threads N]\n\n"
    "Reviews every move of the game kept in FILE as the strongest opponent (Cincaluk)\n"
    "searches: all the moves of the position before it are scored by the deepening within\n"
    "the budget, and the scores of the deepest iteration that finished are compared.\n"
    "Prints one JSON line per move, as it is reviewed:\n"
    "  {\"move\":n,\"side\":s,\"ordinal\":o,\"depth\":d,\"played\":x,\"best\":y,\n"
    "   \"loss\":y-x,\"bestOrdinal\":b}\n"
    "n counts the moves from 1, s is the side that made it, o the move's ordinal in its\n"
    "list (as --moves takes it), d the depth of the scores, x the move's score and y the\n"
    "best move's, both for the side that made it (a best move loses 0), b the best move's\n"
    "ordinal. A move reviewed at no depth (no iteration finished within the budget) has\n"
    "d 0, x, y and the loss 0 and b -1. Then one line per side, side 0 first:\n"
    "  {\"side\":s,\"moves\":m,\"loss\":l,\"mistakes\":k}\n"
    "with the side's moves, their losses summed, and its mistakes: the moves that lose 5\n"
    "points or more against the best one.\n\n"
    "Options:\n"
    "  --budget-ms MS   time for the search of each move, 1..600000 milliseconds\n"
    "                   (default 1000)\n"
    "  --depth D        deepest iteration, 1..39 (default 39)\n"
    "  --threads N      threads of the search, 1.." RIMBUL_MOST_THREADS_TEXT " (default 1)\n";

int runReview(const std::vector<std::string>& args, const SearchOptions& searches) {
    if (args.empty() || args[0].rfind("--", 0) == 0) throw UsageError("the game file to review is required");
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    Options options(rest, {{"budget-ms", true}, {"depth", true}, {"threads", true}});
    ReviewBudget budget;
    budget.budgetMs = static_cast<int>(options.integer("budget-ms", 1, 600000, kReviewBudgetMs));
    budget.depthCap = static_cast<int>(options.integer("depth", 1, kDeepestSearch, kDeepestSearch));
    const int threads = static_cast<int>(options.integer("threads", 1, kMostSearchThreads, 1));
    const GameFile file = loadGameFile(args[0]);
    const GameRecord& record = file.record;

    Search search(withThreadsAndWalk(searches, threads, SearchWalk::Pruned));
    BoardState position;
    long long moves[2] = {0, 0};
    long long loss[2] = {0, 0};
    long long mistakes[2] = {0, 0};
    for (int move = 0; move < record.moveCount; ++move) {
        const MoveReview review = reviewMove(search, record, move, budget, position).value_or(MoveReview{});
        // The review leaves the position before the move, whose side made it.
        const int side = position[sideToMove];
        ++moves[side];
        loss[side] += review.loss();
        if (review.loss() >= kMistakeLoss) ++mistakes[side];
        std::printf(
            "{\"move\":%d,\"side\":%d,\"ordinal\":%d,\"depth\":%d,\"played\":%d,\"best\":%d,\"loss\":%d,"
            "\"bestOrdinal\":%d}\n",
            move + 1, side, record.ordinals[move], review.depth, review.played, review.best, review.loss(),
            review.bestOrdinal);
        flushOutput();  // a lost line stops the review before the next move
    }
    for (int side = 0; side < 2; ++side) {
        std::printf("{\"side\":%d,\"moves\":%lld,\"loss\":%lld,\"mistakes\":%lld}\n", side, moves[side], loss[side],
                    mistakes[side]);
    }
    return 0;
}

}  // namespace cli
