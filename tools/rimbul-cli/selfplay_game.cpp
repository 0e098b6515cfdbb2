/*
 * Plays computer against computer on the game's own global state. Level, walk and thread count are
 * shared by both sides, so the loop sets them anew before each choice. startSeededGames replaces
 * the calendar with a counter and must come before playGame for the draws to repeat.
 */
#include "tools/rimbul-cli/selfplay_game.h"

namespace cli {

using namespace otak;

namespace {

// The trace goes nowhere: only the moves matter here.
class NoTrace : public TraceSink {
public:
    void setText(const char*) override {}
};

std::int64_t calendarBase = 0;
std::int64_t calendarCalls = 0;
// A plain function with its state outside it, as handed to setCalendarSource: seed 100 gives 100,
// 101, 102.
std::int64_t countingCalendar() { return calendarBase + calendarCalls++; }

}  // namespace

void startSeededGames(std::int64_t seed) {
    calendarBase = seed;
    calendarCalls = 0;
    setCalendarSource(countingCalendar);
}

void endSeededGames() { setCalendarSource(nullptr); }

bool playGame(const Player (&bySide)[2], int pattern, int first, GameRecord& record) {
    NoTrace trace;
    BoardState& position = loadPattern(patternTable[pattern - 1]);
    if (position[sideToMove] != first) {
        position[sideToMove] = first;
        generateOpening(position);
    }
    record = GameRecord{};
    long long iterations[2] = {0, 0};
    long long choices[2] = {0, 0};
    while (position[stage] != GameOver) {
        const int side = position[sideToMove];
        gameSettings.level = bySide[side].level;
        searchWalk = bySide[side].walk;
        setSearchThreads(bySide[side].threads);
        if (chooseComputerMove(position, trace) < 0) return false;
        iterations[side] += lastChoiceIterations();
        ++choices[side];
        applyMove(position, 0);
        ++record.moves;
    }
    record.winner = scoreGame(position);
    for (int s = 0; s < 2; ++s) {
        record.points[s] = position[captured + s];
        // A side that never chose gets 0.0 instead of a division by zero; three choices of 5, 6
        // and 7 iterations give 6.0.
        record.meanDepth[s] = choices[s] ? static_cast<double>(iterations[s]) / static_cast<double>(choices[s]) : 0.0;
    }
    return true;
}

}  // namespace cli
