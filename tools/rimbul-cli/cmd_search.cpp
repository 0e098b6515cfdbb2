// rimbul-cli search: one fixed-depth search of a position's moves, as one JSON line.
#include <cstdio>
#include <limits>
#include <string>

#include "tools/rimbul-cli/commands.h"
#include "tools/rimbul-cli/setup.h"

namespace cli {

using namespace otak;

// Scores every legal move of one position with a single search to a fixed depth and prints them
// best first. runSearch sets up the position from the options, turns away a game that has ended,
// and then takes the search through its steps in order: root, search, sort, read. The counts of
// nodes are read from the same Search afterwards, and the JSON line is written in one piece.
const char* const kSearchHelp =
    "Usage: rimbul-cli search --depth D [--full-width] [--threads N] [OPTIONS]\n\n"
    "Sets up a position, scores every legal move with one search D plies deep (no time\n"
    "limit) and prints one JSON line with the moves best first:\n"
    "  {\"reached\":R,\"nodes\":N,\n"
    "   \"root\":[{\"ordinal\":o,\"key\":k,\"score\":s},...],\"busiest\":B}\n"
    "R is the deepest ply reached, N the positions made, s each move's score for the side\n"
    "to move (-1000 for a move the search did not score), B the most positions any one\n"
    "thread made. With more than one thread the root moves, and the first ply below each,\n"
    "are shared among the threads: the scores stay the same, N and B may differ.\n\n"
    "Options:\n"
    "  --depth D        plies to look ahead, 1..39 (required)\n"
    "  --full-width     search every move (default: the pruned walk; both give the\n"
    "                   same scores)\n"
    "  --threads N      threads sharing the root moves, 1.." RIMBUL_MOST_THREADS_TEXT
    " (default 1)\n" RIMBUL_POSITION_OPTIONS_HELP;

int runSearch(const std::vector<std::string>& args, const SearchOptions& searches) {
    std::vector<OptionRule> accepted = positionOptions();
    accepted.push_back({"depth", true});
    accepted.push_back({"full-width", false});
    accepted.push_back({"threads", true});
    Options options(args, accepted);
    if (!options.has("depth")) throw UsageError("--depth is required");
    // The default 1 is never used, since a missing --depth was refused just above; the call serves
    // to check the range.
    const int depth = static_cast<int>(options.integer("depth", 1, kDeepestSearch, 1));
    const int threads = static_cast<int>(options.integer("threads", 1, kMostSearchThreads, 1));
    ReplayedGame game = setUpPosition(options);
    BoardState& position = game.position;
    const std::int32_t st = position[stage];
    // Checked before the Search is made, so an ended game is reported as bad input and not as an
    // empty list of moves.
    if (st == GameOver || st == Scored) throw UsageError("the game has ended: there is nothing to search");

    const SearchWalk walk = options.has("full-width") ? SearchWalk::FullWidth : SearchWalk::Pruned;
    Search search(withThreadsAndWalk(searches, threads, walk));
    const MoveList& list = movesOf(position);
    search.beginRoot(position);
    // With the largest value as deadline, the depth alone decides when the search ends.
    std::int32_t noDeadline = std::numeric_limits<std::int32_t>::max();
    const int reached = search.searchToDepth(depth, noDeadline);
    // Has to come before the scores are read: the loop below pairs rootScores[j] with
    // list.entries[j] and prints them in that order, best first.
    search.sortRootMoves();

    const std::int32_t* rootScores = search.rootScores();
    std::string out =
        "{\"reached\":" + std::to_string(reached) + ",\"nodes\":" + std::to_string(search.nodeCount()) + ",\"root\":[";
    for (int j = 0; j < list.entryCount; ++j) {
        if (j > 0) out += ',';
        // The ordinal is what still identifies the move once the list is sorted; its place in this
        // array is only its rank.
        out += "{\"ordinal\":" + std::to_string(list.entries[j].ordinal) +
               ",\"key\":" + std::to_string(list.entries[j].key) + ",\"score\":" + std::to_string(rootScores[j]) + "}";
    }
    out += "],\"busiest\":" + std::to_string(search.busiestThreadNodes()) + "}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}

}  // namespace cli
