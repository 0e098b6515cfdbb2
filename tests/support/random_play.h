// Random play for tests: positions reached by random whole moves, a game played move by
// move that remembers every position it went through (so that undo by replay can be
// checked against it), and one random whole move of the game position.
#pragma once

#include <random>
#include <vector>

#include "otak.h"

namespace testboard {

using namespace otak;

// The game position after `moves` random whole moves (fewer if the game ends) from a
// random pattern with random settings; its list is generated.
BoardState& randomPosition(std::mt19937& random, int moves);

// One move of the side to move in the game position, straight through the engine: a
// random entry, and in a drag stage the alternative capture it stands for.
void randomWholeMove(BoardState& position, std::mt19937& random);

struct Snapshot {
    BoardState position;
    MoveList list;
};

bool sameList(const MoveList& a, const MoveList& b);

class GameDriver {
public:
    explicit GameDriver(std::uint32_t seed) : random_(seed) {}

    void start(int pattern, int first);

    // Index of a random legal move: for a move with several captures the first entry of
    // its key, as the window passes it; in a choice stage any alternative.
    int randomIndex();

    // Applies one entry and keeps the history in step with the log.
    void apply(int index);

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

}  // namespace testboard
