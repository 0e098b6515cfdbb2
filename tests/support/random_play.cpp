#include "tests/support/random_play.h"

namespace testboard {

BoardState randomPosition(std::mt19937& random, int moves) {
    Rules rules;
    rules.openingRule = static_cast<int>(random() % 2);
    rules.kasJump = static_cast<int>(random() % 2);
    BoardState p;
    loadPattern(p, patternTable[random() % kPatternCount], rules);
    if (random() % 2 == 0) {
        p[sideToMove] = 0;
        generateOpening(p);
    }
    // Whole moves, as a record replays them: never a capture-choice stage.
    for (int k = 0; k < moves && p[stage] != GameOver; ++k) {
        applyMove(p, static_cast<int>(random() % static_cast<unsigned>(movesOf(p).entryCount)), MoveMode::Replay);
    }
    generateMoves(p);
    return p;
}

namespace {

// A random entry, and in a drag stage the alternative capture it stands for: the first entry
// of its key, then the choice among the alternatives.
template <typename Play>
void playRandomWholeMove(BoardState& position, std::mt19937& random, Play play) {
    const MoveList& list = movesOf(position);
    const int e = std::uniform_int_distribution<int>(0, list.entryCount - 1)(random);
    const std::int32_t st = position[stage];
    const bool drag = st == KasSelectFirst || st == KasSelectSecond || st == KasMove;
    int first = e;
    while (drag && first > 0 && list.entries[first - 1].key == list.entries[e].key) --first;
    play(first);
    if (drag && position[stage] == st + 1) play(e - first);
}

}  // namespace

void randomWholeMove(BoardState& position, std::mt19937& random) {
    playRandomWholeMove(position, random, [&](int index) { applyMove(position, index); });
}

void randomWholeMove(BoardState& position, GameRecord& record, std::mt19937& random) {
    playRandomWholeMove(position, random, [&](int index) { playMove(record, position, index); });
}

void GameDriver::start(int pattern, int first, const Rules& rules) {
    beginRecord(record_, position_, pattern, rules);
    handFirstMove(record_, position_, first);
    history_.assign(1, position_);
}

int GameDriver::randomIndex() {
    const MoveList& list = movesOf(position_);
    int index = static_cast<int>(random_() % static_cast<std::uint32_t>(list.entryCount));
    const std::int32_t st = position_[stage];
    if (st == KasSelectFirst || st == KasSelectSecond || st == KasMove) {
        while (index > 0 && list.entries[index - 1].key == list.entries[index].key) --index;
    }
    return index;
}

void GameDriver::apply(int index) {
    playMove(record_, position_, index);
    if (record_.moveCount == static_cast<int>(history_.size())) history_.push_back(position_);
}

void GameDriver::switchKasJump(int kasJump) {
    otak::switchKasJump(record_, position_, kasJump);
    // A switch held for the move in hand (in a choice, or at a kas selection the new mode
    // would leave without candidates) leaves the position before that move as it stood.
    const RuleSwitch* last = record_.switchCount > 0 ? &record_.switches[record_.switchCount - 1] : nullptr;
    const bool held = last && last->inHand && last->atMove == record_.moveCount + 1;
    if (!held) history_.back() = position_;
}

}  // namespace testboard
