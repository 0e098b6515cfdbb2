// The one way for tests into a game's own fields, by the names the game gives them: to set up
// a running score, a demo, a hand or a gesture that a test then checks.
#pragma once

#include "session/game.h"

namespace session {

struct GameProbe {
    explicit GameProbe(Game& g)
        : game(g),
          started(g.started_),
          gameBoard(g.position_),
          record(g.record_),
          random(g.random_),
          corakIndex(g.record_.patternIndex),
          cellSize(g.cellSize_),
          demoRunning(g.demoRunning_),
          computerWins(g.scoreboard_.computerWins),
          humanWins(g.scoreboard_.humanWins),
          computerTotal(g.scoreboard_.computerTotal),
          humanTotal(g.scoreboard_.humanTotal),
          sintakCount(g.scoreboard_.sintakCount),
          dragged(g.dragged_),
          selectedMove(g.selectedMove_),
          dropCell(g.dropCell_),
          animPhase(g.animPhase_),
          animFrom(g.animFrom_),
          animTo(g.animTo_),
          glideLast(g.glideLast_),
          timeMark(g.timeMark_) {}

    Game& game;
    bool& started;
    otak::BoardState& gameBoard;
    otak::GameRecord& record;
    otak::RandomGenerator& random;  // the demo's draws
    int& corakIndex;
    int& cellSize;
    bool& demoRunning;
    int& computerWins;
    int& humanWins;
    int& computerTotal;
    int& humanTotal;
    int& sintakCount;
    DragState& dragged;
    int& selectedMove;
    int& dropCell;
    int& animPhase;
    Point& animFrom;
    Point& animTo;
    Point& glideLast;
    std::int32_t& timeMark;
};

}  // namespace session
