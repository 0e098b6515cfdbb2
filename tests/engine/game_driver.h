// Plays games move by move for tests, remembering the position after every completed
// move so that undo by replay can be checked against what the game really went through.
#pragma once

#include <random>
#include <vector>

#include "otak.h"

namespace testboard {

using namespace otak;

struct Snapshot {
    BoardState position;
    MoveList list;
};

class GameDriver {
public:
    explicit GameDriver(std::uint32_t seed) : random_(seed) {}

    void start(int pattern, int first) {
        BoardState& p = loadPattern(patternTable[pattern]);
        if (first == 0) {
            p[sideToMove] = 0;
            generateOpening(p);
        }
        history_.assign(1, snapshot());
    }

    // Index of a random legal move: for a move with several captures the first entry of
    // its key, as the window passes it; in a choice stage any alternative.
    int randomIndex() {
        const MoveList& list = movesOf(gamePosition);
        int index = static_cast<int>(random_() % static_cast<std::uint32_t>(list.entryCount));
        const std::int32_t st = gamePosition[stage];
        if (st == KasSelectFirst || st == KasSelectSecond || st == KasMove) {
            while (index > 0 && list.entries[index - 1].key == list.entries[index].key) --index;
        }
        return index;
    }

    // Applies one entry and keeps the history in step with the log.
    void apply(int index) {
        applyMove(gamePosition, index);
        if (moveLog.moveCount == static_cast<int>(history_.size())) history_.push_back(snapshot());
    }

    bool over() const { return gamePosition[stage] == GameOver || gamePosition[stage] == Scored; }

    // The position after `count` completed moves, as it was recorded.
    const Snapshot& after(int count) const { return history_[count]; }

    // Forgets recorded moves beyond `count`, after an undo.
    void truncate(int count) { history_.resize(count + 1); }

    std::mt19937& random() { return random_; }

private:
    static Snapshot snapshot() { return {gamePosition, moveLists[kGameMoveList]}; }

    std::mt19937 random_;
    std::vector<Snapshot> history_;
};

inline bool sameList(const MoveList& a, const MoveList& b) {
    if (a.entryCount != b.entryCount) return false;
    for (int j = 0; j < a.entryCount; ++j) {
        const MoveEntry& x = a.entries[j];
        const MoveEntry& y = b.entries[j];
        if (x.key != y.key || x.cellCount != y.cellCount || x.ordinal != y.ordinal) return false;
        for (int k = 0; k < x.cellCount; ++k) {
            if (x.cells[k] != y.cells[k]) return false;
        }
    }
    return true;
}

}  // namespace testboard
