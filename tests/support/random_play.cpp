/*
 * Plays random moves through the engine, either to reach a position or to drive a game whose
 * states are recorded. Draws come from the given generator in a fixed order, so the same seed
 * repeats the same play. In drag stages, entries sharing a key count as one move, entered through
 * the first of them.
 */
#include "tests/support/random_play.h"

namespace testboard {

BoardState& randomPosition(std::mt19937& random, int moves) {
    gameSettings.openingRule = static_cast<int>(random() % 2);
    gameSettings.kasJump = static_cast<int>(random() % 2);
    BoardState& p = loadPattern(patternTable[random() % kPatternCount]);
    if (random() % 2 == 0) {
        p[sideToMove] = 0;
        // The list loaded with the pattern was made before the side changed, so it is made again.
        generateOpening(p);
    }
    // Whole moves, as the move log replays them: never a capture-choice stage.
    moveLog.replaying = true;
    for (int k = 0; k < moves && p[stage] != GameOver; ++k) {
        applyMove(p, static_cast<int>(random() % static_cast<unsigned>(movesOf(p).entryCount)));
    }
    moveLog.replaying = false;
    // Made again with replaying off, so the list is that of ordinary play.
    generateMoves(p);
    return p;
}

void randomWholeMove(BoardState& position, std::mt19937& random) {
    const MoveList& list = movesOf(position);
    const int e = std::uniform_int_distribution<int>(0, list.entryCount - 1)(random);
    const std::int32_t st = position[stage];
    const bool drag = st == KasSelectFirst || st == KasSelectSecond || st == KasMove;
    int first = e;
    while (drag && first > 0 && list.entries[first - 1].key == list.entries[e].key) --first;
    // If entries 3, 4 and 5 share a key and 5 was drawn, entry 3 is applied; should that open the
    // choice stage, alternative 2 follows.
    applyMove(position, first);
    if (drag && position[stage] == st + 1) applyMove(position, e - first);
}

bool sameList(const MoveList& a, const MoveList& b) {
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

void GameDriver::start(int pattern, int first) {
    BoardState& p = loadPattern(patternTable[pattern]);
    if (first == 0) {
        p[sideToMove] = 0;
        generateOpening(p);
    }
    // Index 0 holds the start, so index n is the position after n completed moves.
    history_.assign(1, snapshot());
}

int GameDriver::randomIndex() {
    const MoveList& list = movesOf(gamePosition);
    int index = static_cast<int>(random_() % static_cast<std::uint32_t>(list.entryCount));
    const std::int32_t st = gamePosition[stage];
    if (st == KasSelectFirst || st == KasSelectSecond || st == KasMove) {
        while (index > 0 && list.entries[index - 1].key == list.entries[index].key) --index;
    }
    return index;
}

void GameDriver::apply(int index) {
    applyMove(gamePosition, index);
    // A move that only opens a choice does not yet raise moveCount, so no snapshot is taken. From
    // the start, with one snapshot, the first completed move makes moveCount 1 and adds the
    // second.
    if (moveLog.moveCount == static_cast<int>(history_.size())) history_.push_back(snapshot());
}

}  // namespace testboard
