/*
 * Turns the common options into a position by starting a game and replaying the listed ordinals on
 * it. setUpPosition parses and bounds the options, then hands them to replayGame, which checks
 * each ordinal against the position reached so far. The record and position advance together, move
 * by move.
 */
#include "tools/rimbul-cli/setup.h"

#include <string>

namespace cli {

using namespace otak;

std::vector<OptionRule> positionOptions() {
    return {{"pattern", true}, {"rule", true}, {"jump", true}, {"first", true}, {"moves", true}};
}

ReplayedGame replayGame(int pattern, const Rules& rules, int first, const std::vector<long long>& ordinals) {
    ReplayedGame game;
    beginRecord(game.record, game.position, pattern - 1, rules);
    handFirstMove(game.record, game.position, first);
    int moveNumber = 0;
    for (long long ordinal : ordinals) {
        ++moveNumber;
        const std::int32_t st = game.position[stage];
        // Checked before the moves are listed, so an extra ordinal is reported as coming after the
        // end.
        if (st == GameOver || st == Scored) {
            throw UsageError("--moves: move " + std::to_string(moveNumber) + " (ordinal " + std::to_string(ordinal) +
                             ") comes after the game has ended");
        }
        const int count = movesOf(game.position).entryCount;
        // With 5 moves listed, 0 to 4 pass and 5 is refused. This check also makes the narrowing
        // to int below lossless.
        if (ordinal < 0 || ordinal >= count) {
            throw UsageError("--moves: ordinal " + std::to_string(ordinal) + " at move " + std::to_string(moveNumber) +
                             " is beyond the list of " + std::to_string(count) + " moves");
        }
        logMove(game.record, applyMove(game.position, static_cast<int>(ordinal), MoveMode::Replay));
    }
    return game;
}

ReplayedGame setUpPosition(const Options& options) {
    const long long pattern = options.integer("pattern", 1, kPatternCount, 1);
    Rules rules;
    rules.openingRule = static_cast<int>(options.integer("rule", 0, 1, 0));
    rules.kasJump = static_cast<int>(options.integer("jump", 0, 1, 0));
    const long long first = options.integer("first", 0, 1, 1);
    // The bounds are far wider than a move list, so that an ordinal such as -1 gets through
    // parsing and replayGame can name the move it belongs to. Without --moves the list is empty
    // and the starting position results.
    const std::vector<long long> ordinals =
        parseIntegerList("moves", options.text("moves").value_or(""), -1000000, 1000000);
    return replayGame(static_cast<int>(pattern), rules, static_cast<int>(first), ordinals);
}

}  // namespace cli
