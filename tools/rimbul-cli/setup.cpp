/*
 * Turns the position options into the loaded game position. The settings are written first, then
 * the pattern is loaded, the opening is generated again if side 0 begins, and the ordinals are
 * applied in turn, each checked against the move list of the position reached by those before it.
 */
#include "tools/rimbul-cli/setup.h"

#include <string>

namespace cli {

using namespace otak;

std::vector<OptionRule> positionOptions() {
    return {{"pattern", true}, {"rule", true}, {"jump", true}, {"first", true}, {"moves", true}};
}

void replayOrdinal(BoardState& position, long long ordinal, int moveNumber) {
    const std::int32_t st = position[stage];
    if (st == GameOver || st == Scored) {
        throw UsageError("--moves: move " + std::to_string(moveNumber) + " (ordinal " + std::to_string(ordinal) +
                         ") comes after the game has ended");
    }
    const int count = movesOf(position).entryCount;
    if (ordinal < 0 || ordinal >= count) {
        throw UsageError("--moves: ordinal " + std::to_string(ordinal) + " at move " + std::to_string(moveNumber) +
                         " is beyond the list of " + std::to_string(count) + " moves");
    }
    // Set only after the checks that throw, and put back to its former value afterwards, so a
    // rejected ordinal leaves the flag untouched.
    const bool wasReplaying = moveLog.replaying;
    moveLog.replaying = true;
    applyMove(position, static_cast<int>(ordinal));
    moveLog.replaying = wasReplaying;
}

BoardState& setUpPosition(const Options& options) {
    const long long pattern = options.integer("pattern", 1, kPatternCount, 1);
    gameSettings.openingRule = static_cast<int>(options.integer("rule", 0, 1, 0));
    gameSettings.kasJump = static_cast<int>(options.integer("jump", 0, 1, 0));
    const long long first = options.integer("first", 0, 1, 1);
    // Bounds this wide let an ordinal such as -1 or 5000 through to replayOrdinal, which knows the
    // list's length and names the move in its message.
    const std::vector<long long> ordinals =
        parseIntegerList("moves", options.text("moves").value_or(""), -1000000, 1000000);

    BoardState& position = loadPattern(patternTable[pattern - 1]);
    if (first == 0) {
        position[sideToMove] = 0;
        generateOpening(position);
    }
    int moveNumber = 0;
    for (long long ordinal : ordinals) replayOrdinal(position, ordinal, ++moveNumber);
    return position;
}

}  // namespace cli
