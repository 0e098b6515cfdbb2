// One whole game between two computer players, each move chosen by chooseComputerMove
// exactly as in the game: what rimbul-cli selfplay and ladder are made of.
#pragma once

#include <cstdint>

#include "otak.h"

namespace cli {

struct Player {
    int level;  // 0..3
    otak::SearchWalk walk;
    int threads;
};

// A player of a match with a search of its own, made once for the whole match and kept
// across its games: its table, killers and history are its own and nobody else's, and its
// threads and walk never change.
struct Seat {
    Seat(const Player& player, const otak::SearchOptions& searches);
    Player player;
    otak::Search search;
};

// The choices of a run, asked for one after the other: each with the run's budget scale,
// and the n-th of the run (from 0) with its draw seeded with the run's seed + n, whichever
// player or game it belongs to. So a run repeats its draws, each choice has a seed of its
// own, and a seed keeps naming the games it named when the choices read their seeds from a
// calendar that counted up from it.
class ChoiceRequests {
public:
    ChoiceRequests(double budgetScale, std::int64_t seed) : budgetScale_(budgetScale), nextSeed_(seed) {}
    otak::ChoiceRequest next(int level);

private:
    double budgetScale_;
    std::int64_t nextSeed_;
};

struct GameOutcome {
    int moves = 0;
    int points[2] = {0, 0};        // each side's captures after the game's scoring
    int winner = -1;               // the side that won, -1 for a draw
    double meanDepth[2] = {0, 0};  // each side's iterations per choice
    std::int32_t lastStage = 0;    // where the game stopped: Scored, or where a choice found no move
    otak::GameRecord record;       // the game's moves, for a game file
};

// Plays pattern `pattern` (1..40) under `rules` with side `first` moving first and
// bySide[s] choosing the moves of side s. False if a choice found no move, which the rules
// never allow before the game's end.
bool playGame(Seat* const (&bySide)[2], int pattern, int first, const otak::Rules& rules, ChoiceRequests& requests,
              GameOutcome& outcome);

}  // namespace cli
