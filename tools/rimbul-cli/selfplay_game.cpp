/*
 * Plays one game by alternating between asking the side to move for a choice and playing it, until
 * the stage is GameOver. Each choice takes a fresh request from the run's shared ChoiceRequests,
 * so the order of games and moves fixes the seeds. Totals per side are gathered on the way and
 * turned into the outcome after scoring.
 */
#include "tools/rimbul-cli/selfplay_game.h"

#include "tools/rimbul-cli/commands.h"

namespace cli {

using namespace otak;

namespace {

// The trace goes nowhere: only the moves matter here.
class NoTrace : public TraceSink {
public:
    void setText(const char*) override {}
};

}  // namespace

Seat::Seat(const Player& p, const SearchOptions& searches)
    : player(p), search(withThreadsAndWalk(searches, p.threads, p.walk)) {}

ChoiceRequest ChoiceRequests::next(int level) {
    ChoiceRequest request;
    request.level = level;
    request.budgetScale = budgetScale_;
    request.seeded = true;
    // The cast keeps the low 32 bits, so 4294967296 gives seed 0.
    request.seed = static_cast<std::uint32_t>(nextSeed_++);
    return request;
}

bool playGame(Seat* const (&bySide)[2], int pattern, int first, const Rules& rules, ChoiceRequests& requests,
              GameOutcome& outcome) {
    NoTrace trace;
    GameRecord record;
    BoardState position;
    // Patterns count from 1 outside and from 0 here.
    beginRecord(record, position, pattern - 1, rules);
    handFirstMove(record, position, first);
    outcome = GameOutcome{};
    long long iterations[2] = {0, 0};
    long long choices[2] = {0, 0};
    while (position[stage] != GameOver) {
        const int side = position[sideToMove];
        Seat& seat = *bySide[side];
        if (chooseComputerMove(seat.search, position, requests.next(seat.player.level), trace) < 0) {
            // On this return only the move count and stage are filled in; the winner, points and
            // record keep their defaults.
            outcome.lastStage = position[stage];
            return false;
        }
        iterations[side] += seat.search.iterations();
        ++choices[side];
        playMove(record, position, 0);
        ++outcome.moves;
    }
    outcome.record = record;
    // Scoring comes before the captures and the stage are read, as both are reported as it leaves
    // them.
    outcome.winner = scoreGame(position);
    outcome.lastStage = position[stage];
    for (int s = 0; s < 2; ++s) {
        outcome.points[s] = position[captured + s];
        // 40 iterations over 5 choices give 8.0; a side that never chose gets 0.0.
        outcome.meanDepth[s] = choices[s] ? static_cast<double>(iterations[s]) / static_cast<double>(choices[s]) : 0.0;
    }
    return true;
}

}  // namespace cli
