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

struct GameRecord {
    int moves = 0;
    int points[2] = {0, 0};        // each side's captures after the game's scoring
    int winner = -1;               // the side that won, -1 for a draw
    double meanDepth[2] = {0, 0};  // each side's iterations per choice
};

// Every choice reseeds its draw from the calendar: from here on the calendar counts up
// from `seed`, so that games are repeatable in their draws and differ from one move to the
// next. Until endSeededGames.
void startSeededGames(std::int64_t seed);
void endSeededGames();

// Plays pattern `pattern` (1..40) in the game position with side `first` moving first and
// bySide[s] choosing the moves of side s, under the current rule settings. False if a
// choice found no move, which the rules never allow before the game's end.
bool playGame(const Player (&bySide)[2], int pattern, int first, GameRecord& record);

}  // namespace cli
