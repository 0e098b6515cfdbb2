// The computer's move: timed iterative deepening, then a weighted random draw that leans
// towards the best moves, more so at the higher strength levels.
#pragma once

#include "engine/position.h"

namespace otak {

// Where the choice writes its plain-text trace. setText replaces the whole text and shows
// it at once; "\n" starts a new line. The window connects it to its trace memo.
class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void setText(const char* text) = 0;
};

// What a strength level (0..3 in gameSettings.level) sets.
struct LevelSettings {
    int budgetMs;    // time for the deepening
    int depthCap;    // deepest iteration
    int extraRolls;  // further rolls at the kas-moving stage, the smallest kept
};
LevelSettings levelSettings(int level);

// Multiplies every level's time budget; 1 in the game. Tools that play many games
// against themselves shrink it.
extern double choiceBudgetScale;

// Chooses the computer's move in the game position at stage 0, 1, 2, 4 or 6 and leaves
// it as the only entry of the position's list. The search runs on the number of threads
// set with setSearchThreads (search.h), one unless the caller asks for more; the root
// scores, and so the draw, are the same on any number of threads. Returns 0, the index of that entry, or -1
// when the list is empty and there is nothing to choose (the list stays empty and the
// trace is left alone), or when requestSearchStop stopped it (nothing is drawn, and the
// list holds the root moves as the search left them).
int chooseComputerMove(BoardState& position, TraceSink& trace);

// Iterations the last chooseComputerMove ran (0 when it searched nothing), for tools
// that compare players.
int lastChoiceIterations();

}  // namespace otak
