// The computer's move: timed iterative deepening, then a weighted random draw that leans
// towards the best moves, more so at the higher strength levels.
#pragma once

#include <cstdint>

#include "engine/position.h"
#include "opponent/search.h"

namespace otak {

// Where the choice writes its plain-text trace. setText replaces the whole text and shows
// it at once; "\n" starts a new line. The window connects it to its trace memo.
class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void setText(const char* text) = 0;
};

// What a strength level (0..3) sets.
struct LevelSettings {
    int budgetMs;    // time for the deepening
    int depthCap;    // deepest iteration
    int extraRolls;  // further rolls at the kas-moving stage, the smallest kept
};
LevelSettings levelSettings(int level);

// What a choice is asked for with.
struct ChoiceRequest {
    int level = 1;  // 0..3: Cakoi, Ambuyat, Belacan, Cincaluk
    // Multiplies the level's time budget; 1 in the game. Tools that play many games
    // against themselves and tests shrink it.
    double budgetScale = 1.0;
    // The draw is seeded with the calendar time in whole seconds, unless a tool that must
    // repeat its games gives a seed of its own.
    bool seeded = false;
    std::uint32_t seed = 0;
};

// A level's time budget, scaled.
int scaledBudget(int budgetMs, double budgetScale);

// Chooses the move of the side to move in `position` at stage 0, 1, 2, 4 or 6 and leaves
// it as the only entry of the position's list. The search runs on `search`'s threads; the
// root scores, and so the draw, are the same on any number of threads. Returns 0, the index
// of that entry, or -1 when the list is empty and there is nothing to choose (the list
// stays empty and the trace is left alone), or when the search was asked to stop (nothing
// is drawn, and the list holds the root moves as the search left them).
int chooseComputerMove(Search& search, BoardState& position, const ChoiceRequest& request, TraceSink& trace);

}  // namespace otak
