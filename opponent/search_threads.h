// The threads that share a search's root moves, and each one's records. Thread 0 is the
// caller's own thread, with static records as the search has always had; the others are
// made, with their records, by setSearchThreads before any search, and wait between
// searches, so that no search creates a thread or allocates anything.
#pragma once

#include "opponent/search_stacks.h"

namespace otak {

// The records of thread `thread` (0 .. searchThreads() - 1).
SearchStacks& searchStacksOf(int thread);

// Runs work(thread, arg) on every search thread, the calling thread as thread 0, and
// returns once all of them have returned.
void runOnSearchThreads(void (*work)(int thread, void* arg), void* arg);

// Forgets the killers and history of every thread's move ordering (with clearTable, a
// cold start for measurements; the game never forgets).
void resetOrdering();

}  // namespace otak
