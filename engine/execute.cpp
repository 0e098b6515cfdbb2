#include "engine/execute.h"

#include <cassert>

#include "engine/check.h"
#include "engine/movegen.h"

namespace otak {

namespace {

// Leaves only the n alternatives from `first` on, at the front of the list, with the
// ordinals they were generated with, for the mover to choose among.
void keepAlternatives(MoveList& list, int first, int n) {
    for (int k = 0; k < n; ++k) list.entries[k] = list.entries[first + k];
    list.entryCount = n;
}

void passTurn(BoardState& position) { position[sideToMove] = 1 - position[sideToMove]; }

void listNextMoves(BoardState& position) {
    switch (position[stage]) {
    case OpeningSecond:
        generateOpening(position);
        break;
    case KasSelectFirst:
    case KasSelectSecond:
    case KasMove:
        generateMoves(position);
        // A side with no capturing move (no kas selection either) has lost its turn for
        // good: the game ends here and is scored instead of standing still.
        if (movesOf(position).entryCount == 0) position[stage] = GameOver;
        break;
    default:
        break;  // a choice stage already holds its alternatives
    }
}

}  // namespace

void removePiece(BoardState& position, int cell) {
    const int side = position[sideToMove];
    const int value = pieceValue(position[cells + cell]);
    if (value == 0) FatalError("Removing non-removable token?");
    position[captured + side] += value;
    position[pointsLeft] -= value;
    position[cells + cell] = Empty;
}

void captureEntry(BoardState& position, const MoveEntry& entry) {
    for (int k = 0; k < entry.cellCount; ++k) removePiece(position, entry.cells[k]);
}

int countAlternatives(const BoardState& position, int index) {
    const MoveList& list = movesOf(position);
    const int key = list.entries[index].key;
    int n = 0;
    for (int k = 0; k < list.entryCount; ++k) n += list.entries[k].key == key;
    return n;
}

namespace {

// The kas-selection half of applyMove (stages 2 and 4).
int selectKas(BoardState& position, int index, MoveMode mode) {
    MoveList& list = movesOf(position);
    const MoveEntry entry = list.entries[index];
    const int side = position[sideToMove];
    const int kas = cellAt(rowOf(entry.key), position[kasColumn + side]);
    position[kasCell + side] = kas;
    // The piece becomes the kas: it leaves the count without being credited to anyone.
    position[pointsLeft] -= position[cells + entry.key] == TwoPoint ? 2 : 1;
    position[cells + entry.key] = Empty;
    position[cells + kas] = side;
    if (mode == MoveMode::Play) {
        const int n = countAlternatives(position, index);
        if (n > 1) {
            position[stage] += 1;
            keepAlternatives(list, index, n);
            return -1;
        }
    }
    captureEntry(position, entry);
    position[stage] += 2;
    passTurn(position);
    return entry.ordinal;
}

}  // namespace

int applyMove(BoardState& position, int index, MoveMode mode) {
    const std::int32_t st = position[stage];
    if (st < OpeningFirst || st > KasMoveChoice) return -1;
    MoveList& list = movesOf(position);
    // Past the list's end lie stale entries of earlier lists, which no longer fit the board.
    assert(index >= 0 && index < list.entryCount);
    const MoveEntry entry = list.entries[index];
    const int side = position[sideToMove];
    int completed = -1;

    switch (st) {
    case OpeningFirst:
    case OpeningSecond:
        position[kasColumn + side] = entry.key;
        [[fallthrough]];
    case KasSelectChoiceFirst:
    case KasSelectChoiceSecond:
    case KasMoveChoice:
        captureEntry(position, entry);
        position[stage] = st == KasMoveChoice ? KasMove : st + 1;
        passTurn(position);
        completed = entry.ordinal;
        break;
    case KasSelectFirst:
    case KasSelectSecond:
        completed = selectKas(position, index, mode);
        break;
    case KasMove: {
        position[cells + position[kasCell + side]] = Empty;
        position[cells + entry.key] = side;
        position[kasCell + side] = entry.key;
        const int n = mode == MoveMode::Play ? countAlternatives(position, index) : 1;
        if (n < 2) {
            captureEntry(position, entry);
            passTurn(position);
            completed = entry.ordinal;
        } else {
            position[stage] = KasMoveChoice;
            keepAlternatives(list, index, n);
        }
        break;
    }
    default:
        break;
    }
    // The search lists moves itself and never ends a game here.
    if (mode != MoveMode::Search) listNextMoves(position);
    assert(mode == MoveMode::Search || checkPosition(position) == nullptr);
    return completed;
}

int scoreGame(BoardState& position) {
    if (position[stage] != GameOver) return -2;
    if (position[pointsLeft] != 0) {
        const int loser = position[sideToMove];
        position[captured + 1 - loser] += position[captured + loser];
        position[captured + loser] = 0;
    }
    position[stage] = Scored;
    const int computer = position[captured + 0];
    const int human = position[captured + 1];
    return computer > human ? 0 : computer < human ? 1 : -1;
}

}  // namespace otak
