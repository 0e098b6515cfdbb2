// The computer's look-ahead: a fixed-depth negamax over explicit stacks, scoring every
// move of the root position's list (the root moves).
#pragma once

#include <cstdint>

#include "engine/position.h"

namespace otak {

constexpr int kSearchPlies = 40;  // ply 0 (the root position) to ply 39
constexpr int kDeepestSearch = kSearchPlies - 1;
constexpr int kNoScore = -1000;  // "no score yet"; every real score lies far inside +-1000

// Which walk searchToDepth runs. Both give every root move the same score at the same
// depth; the pruned walk gets there with fewer nodes.
enum class SearchWalk { FullWidth, Pruned };
extern SearchWalk searchWalk;  // Pruned unless changed

// Score of each root move, parallel to the entries of the root list, from the point of
// view of the side to move in the root position; kNoScore means no score yet.
extern std::int32_t rootScores[kMoveListRoom];

// Positions made (moves executed) by the last searchToDepth, the root not counted.
extern std::int32_t nodeCount;

// The most of those made by any one of its threads: on threads that run equally fast, the
// search took as long as that one's share.
extern std::int32_t busiestThreadNodes;

// The position whose list the search scores and sortRootMoves orders: the game position
// unless changed. Its list is never one that the search threads keep for their plies.
void setSearchRoot(BoardState& root);
BoardState& searchRoot();

// The one way into a search. For the scope's life `root`, whose list holds the moves to
// score, is the search's root, every root score starts at kNoScore, and
// gameSettings.searching is set, so that no move the search makes is logged or lists the
// next stage's moves. At its end `searching` and the root are what they were before.
class SearchScope {
public:
    explicit SearchScope(BoardState& root);
    ~SearchScope();
    SearchScope(const SearchScope&) = delete;
    SearchScope& operator=(const SearchScope&) = delete;

private:
    BoardState& previousRoot_;
    std::int32_t previousSearching_;
};

// Scores the root moves `depth` plies deep (1..39). The deadline is a clock reading that
// the search may move later by the time its own clock readings took. Returns the deepest
// ply reached. Meant to run while gameSettings.searching is set; if it is not, the call
// sets it for its own length, so that no search can write the move log.
int searchToDepth(int depth, std::int32_t& deadline);

// True when the last searchToDepth gave up at its deadline before finishing.
bool lastSearchTimedOut();

// Asks the search in progress on another thread, and every search until clearSearchStop,
// to give up at its next clock check as if its deadline had passed: all its threads stop
// there, the deepening starts no further iteration and the move choice draws nothing.
// Safe to call from any thread; the caller waits for the searching thread to return.
void requestSearchStop();
void clearSearchStop();
bool searchStopRequested();

// The threads that share every search's root moves, the calling thread included: 1 (no
// other thread) unless changed. Each root move's score is the same with any number of
// threads; only which thread searches which move, and so the node count, differs.
// Asking for more threads than ever before makes them and their records (about 300 KiB
// each), so it is done before a search, never during one; asking for fewer leaves the
// rest waiting, with their records, until they are asked for again.
constexpr int kMostSearchThreads = 8;
void setSearchThreads(int count);
int searchThreads();

// The number of threads worth giving the search on this machine: its cores, but no more
// than kMostHelpfulThreads, beyond which a few long root moves leave the rest idle.
constexpr int kMostHelpfulThreads = 4;
int helpfulSearchThreads();

// Orders the root list and rootScores together, best score first (a selection sort that
// is not stable).
void sortRootMoves();

}  // namespace otak
