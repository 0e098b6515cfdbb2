// A game driven headless as the window drives it: the heartbeat stepped by hand on a clock of
// the test's own, the computer's choice waited for and its gesture played out, at a hundredth
// of the computer's usual time (its search runs on the real clock).
#pragma once

#include <gtest/gtest.h>

#include "engine/position.h"
#include "opponent/choice.h"
#include "session/game.h"

namespace session {

// A cell of entry `e` of `list` that designates it when pointed at (the last entry holding a
// cell wins), or -1.
inline int designatingCell(const otak::MoveList& list, int e) {
    for (int k = 0; k < list.entries[e].cellCount; ++k) {
        const int cell = list.entries[e].cells[k];
        bool later = false;
        for (int j = e + 1; j < list.entryCount; ++j) {
            for (int m = 0; m < list.entries[j].cellCount; ++m) later |= list.entries[j].cells[m] == cell;
        }
        if (!later) return cell;
    }
    return -1;
}

class GameFixture : public ::testing::Test {
protected:
    // The scale is the game's own, handed to the worker with each choice: nothing to restore.
    void SetUp() override { game.setBudgetScale(0.01); }  // 10 ms of search, 40 at the strongest level

    // One heartbeat `ms` after the last.
    Changes step(int ms = 100) {
        now += ms;
        return game.step(now);
    }

    // The computer's choice, made and taken, and its gesture played to the release.
    void computerMoves() {
        game.awaitChoice();
        for (int steps = 0; game.animPhase() != 0; ++steps) {
            ASSERT_LT(steps, 100) << "the gesture never ends";
            step();
        }
    }

    const otak::MoveList& list() const { return otak::movesOf(game.position()); }

    int designatingCell(int e) const { return session::designatingCell(list(), e); }

    Game game;
    std::int32_t now = 1000000;
};

}  // namespace session
