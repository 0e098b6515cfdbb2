/*
 * Adds settled games to running counters and keeps a snapshot from the game's start, so an undo
 * can take back a result already counted.
 */
#include "session/scoreboard.h"

#include "engine/execute.h"

namespace session {

void Scoreboard::beginGame(bool reset) {
    if (reset) computerWins = humanWins = computerTotal = humanTotal = 0;
    savedComputerWins = computerWins;
    savedHumanWins = humanWins;
    savedComputerTotal = computerTotal;
    savedHumanTotal = humanTotal;
    sintakCount = 0;
}

bool Scoreboard::settle(otak::BoardState& position) {
    if (position[otak::stage] != otak::GameOver) return false;
    // Taken before scoreGame moves the stage on, since resultOf gives an empty result at any stage
    // but GameOver.
    lastResult = resultOf(position);
    const int winner = otak::scoreGame(position);
    // Read after scoring, so these points include any forfeit.
    computerTotal += position[otak::captured + 0];
    humanTotal += position[otak::captured + 1];
    if (winner == 0) ++computerWins;
    if (winner == 1) ++humanWins;
    return true;
}

void Scoreboard::undo() {
    computerWins = savedComputerWins;
    humanWins = savedHumanWins;
    computerTotal = savedComputerTotal;
    humanTotal = savedHumanTotal;
    ++sintakCount;
}

}  // namespace session
