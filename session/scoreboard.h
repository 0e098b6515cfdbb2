// The running score of a sequence of games against one opponent: wins and captured totals
// of the computer (side 0) and the human (side 1), their copies as they were when the
// current game began, and the undos made in it.
#pragma once

#include "engine/position.h"
#include "session/result.h"

namespace session {

struct Scoreboard {
    int computerWins = 0, humanWins = 0;
    int computerTotal = 0, humanTotal = 0;
    int savedComputerWins = 0, savedHumanWins = 0;
    int savedComputerTotal = 0, savedHumanTotal = 0;
    int sintakCount = 0;    // undos since the game began
    GameResult lastResult;  // how the game settled last came out

    // A new game: the counters start from zero when `reset`, and are saved as they stand.
    void beginGame(bool reset);

    // Settles the game at GameOver once: the scoring rule applies the forfeit and turns the
    // stage to Scored, and its winner and the captured points count here. True when this
    // call settled the game, whose result is kept in lastResult; a game at any other stage
    // is left alone.
    bool settle(otak::BoardState& position);

    // An undo: the counters go back to what they were when the game began, and the undo is
    // counted.
    void undo();
};

}  // namespace session
