// Building a position from the common options --pattern, --rule, --jump, --first and
// --moves, shared by every command that starts from a position.
#pragma once

#include <vector>

#include "tools/rimbul-cli/options.h"
#include "otak.h"

namespace cli {

// The common options, for a command's list of accepted options.
std::vector<OptionRule> positionOptions();

// Help lines that describe the common options, for the help texts of the commands.
#define RIMBUL_POSITION_OPTIONS_HELP                                                        \
    "  --pattern N      starting pattern, catalogue number 1..40 (default 1)\n"             \
    "  --rule 0|1       opening rule: 0 Rimbul Emas, 1 Rimbul Asli (default 0)\n"           \
    "  --jump 0|1       kas selection: 0 sliding, 1 jumping (default 0)\n"                  \
    "  --first 0|1      side that makes the first opening capture (default 1, the human)\n" \
    "  --moves LIST     ordinals of the moves to replay from the start, separated by\n"     \
    "                   commas (3,0,2), as the move log replays them: whole moves,\n"       \
    "                   never a capture-choice stage\n"

// A game replayed from its start: its record and the position the record's moves lead to.
struct ReplayedGame {
    otak::GameRecord record;
    otak::BoardState position;
};

// Pattern `pattern` (1..40) under `rules` with the first move handed to side `first`, and
// the ordinals replayed as a record replays them: whole moves, never a capture-choice stage.
// Throws UsageError, naming the move (from 1), for an ordinal after the game has ended or
// beyond the list it is replayed on.
ReplayedGame replayGame(int pattern, const otak::Rules& rules, int first, const std::vector<long long>& ordinals);

// The game the common options describe. Throws UsageError for bad input.
ReplayedGame setUpPosition(const Options& options);

}  // namespace cli
