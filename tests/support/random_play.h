// Random play for tests: positions reached by random whole moves, a game played move by
// move with its record that remembers every position it went through (so that rebuilding
// from the record can be checked against it), and one random whole move of a position.
#pragma once

#include <random>
#include <vector>

#include "otak.h"

namespace testboard {

using namespace otak;

// The position after `moves` random whole moves (fewer if the game ends) from a random
// pattern with random rules and a random first side; its list is generated.
BoardState randomPosition(std::mt19937& random, int moves);

// One move of the side to move, straight through the engine: a random entry, and in a drag
// stage the alternative capture it stands for.
void randomWholeMove(BoardState& position, std::mt19937& random);
// The same move, played as a game plays it and kept in its record.
void randomWholeMove(BoardState& position, GameRecord& record, std::mt19937& random);

class GameDriver {
public:
    explicit GameDriver(std::uint32_t seed) : random_(seed) {}

    void start(int pattern, int first, const Rules& rules = {});

    // Index of a random legal move: for a move with several captures the first entry of
    // its key, as the window passes it; in a choice stage any alternative.
    int randomIndex();

    // Plays one entry and keeps the history in step with the record.
    void apply(int index);

    // Switches the kas-selection mode as the game does; the position after the moves made so
    // far is then the one with the new mode.
    void switchKasJump(int kasJump);

    bool over() const { return position_[stage] == GameOver || position_[stage] == Scored; }

    // The position after `count` completed moves, as it was when the next move began.
    const BoardState& after(int count) const { return history_[count]; }

    // Forgets recorded moves beyond `count`, after an undo.
    void truncate(int count) { history_.resize(count + 1); }

    BoardState& position() { return position_; }
    GameRecord& record() { return record_; }
    std::mt19937& random() { return random_; }

private:
    std::mt19937 random_;
    BoardState position_{};
    GameRecord record_;
    std::vector<BoardState> history_;
};

}  // namespace testboard
