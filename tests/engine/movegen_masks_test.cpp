// The search's fast paths against the plain rules: listing moves from row and column masks
// must give generateMoves's list entry for entry, with each entry's points (and as
// KasSteps at the kas-moving stage, one at a time by landing and first captured cell, and
// its best capture without a list), and making a move in place must give applyMove's
// position (in MoveMode::Search) and take it back without a trace, over whole random
// games and over random boards that no game would reach. The lists are checked from every copy of the generator the
// processor can run: the AVX2 one where it has AVX2, and the plain one.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/boards.h"
#include "tests/support/random_play.h"
#include "engine/line_masks.h"
#include "engine/movegen_masks.h"
#include "engine/search_move.h"

namespace {

using namespace otak;
using testboard::GameDriver;

bool sameStep(const KasStep& a, const KasStep& b) {
    return a.key == b.key && a.run == b.run && a.alongRow == b.alongRow && a.two == b.two && a.gain == b.gain &&
           a.first == b.first;
}

// Empty when looking up one move by its landing and first captured cell finds exactly the
// listed moves: every one of them, and nothing for a landing the kas cannot reach or a
// run that is not taken there. Remembered moves come from other positions, so the
// lookups try every cell of the kas's row and column (blocked paths, the kas's own cell,
// the border) with the first cells of all listed moves and the cells around the landing.
std::string compareFoundSteps(const BoardState& position, const LineMasks& masks, const KasStep* steps, int count) {
    for (int j = 0; j < count; ++j) {
        KasStep found{};
        if (!kasStepFromMasks(position, masks, steps[j].key, steps[j].first, found) || !sameStep(found, steps[j]))
            return "kas step " + std::to_string(j) + " not found by its landing and first cell";
    }
    const int kas = position[kasCell + position[sideToMove]];
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (rowOf(cell) != rowOf(kas) && columnOf(cell) != columnOf(kas) && cell % 7 != 0) continue;
        int firsts[kKasStepRoom + 4];
        int n = 0;
        for (int j = 0; j < count; ++j) firsts[n++] = steps[j].first;
        for (const int d : {-kRowWidth, -1, 1, kRowWidth}) firsts[n++] = cell + d;
        for (int k = 0; k < n; ++k) {
            int listed = -1;
            for (int j = 0; j < count; ++j) {
                if (steps[j].key == cell && steps[j].first == firsts[k]) listed = j;
            }
            KasStep found{};
            const bool foundOne = kasStepFromMasks(position, masks, cell, firsts[k], found);
            if (foundOne != (listed >= 0) || (foundOne && !sameStep(found, steps[listed]))) {
                return "landing " + std::to_string(cell) + " with first cell " + std::to_string(firsts[k]) +
                       (foundOne ? " found a move the list does not have" : " not found");
            }
        }
    }
    return {};
}

// Empty when the masked list equals the plain one, else what differs.
std::string compareLists(const BoardState& position) {
    BoardState plain = position;
    generateMoves(plain);
    LineMasks masks;
    buildLineMasks(position, masks);
    MoveList fast;
    fast.entryCount = -1;
    std::int32_t gains[kMoveListRoom];
    generateMovesFromMasks(position, masks, fast, gains);
    if (!sameList(fast, movesOf(plain))) {
        return "lists differ at stage " + std::to_string(position[stage]) + ": " + std::to_string(fast.entryCount) +
               " entries against " + std::to_string(movesOf(plain).entryCount);
    }
    for (int j = 0; j < fast.entryCount; ++j) {
        int gain = 0;
        for (int k = 0; k < fast.entries[j].cellCount; ++k)
            gain += pieceValue(position[cells + fast.entries[j].cells[k]]);
        if (gains[j] != gain) return "entry " + std::to_string(j) + " said to capture " + std::to_string(gains[j]);
    }
    const int side = position[sideToMove];
    const int kas = position[kasCell + side];
    if (position[stage] == KasMove && kas >= 0 && kas < kCellCount && position[cells + kas] == side) {
        KasStep steps[kKasStepRoom];
        const int count = kasMovesFromMasks(position, masks, steps);
        if (count != fast.entryCount) return "kas steps: " + std::to_string(count) + " moves";
        for (int j = 0; j < count; ++j) {
            const KasStep& m = steps[j];
            const MoveEntry& e = fast.entries[j];
            const int base = m.alongRow ? rowOf(m.key) * kRowWidth : columnOf(m.key);
            const int stride = m.alongRow ? 1 : kRowWidth;
            int k = 0;
            bool same = m.key == e.key && m.gain == gains[j] && m.first == e.cells[0];
            for (unsigned run = m.run; run != 0; run &= run - 1, ++k) {
                same = same && k < e.cellCount && e.cells[k] == base + __builtin_ctz(run) * stride &&
                       (position[cells + e.cells[k]] == TwoPoint) == m.two;
            }
            if (!same || k != e.cellCount) return "kas step " + std::to_string(j) + " differs from the entry";
        }
        if (std::string fault = compareFoundSteps(position, masks, steps, count); !fault.empty()) return fault;
    }
    for (int f = 0; f < kBoardFields; ++f) {
        if (plain[f] != position[f]) return "the plain generator changed field " + std::to_string(f);
    }
    if (!(plain.rules == position.rules)) return "the plain generator changed the rules";
    // The best capture without a list: the largest of the entries' points, -1 for none.
    int best = -1;
    for (int j = 0; j < fast.entryCount; ++j) {
        int gain = 0;
        const MoveEntry& e = fast.entries[j];
        for (int k = 0; k < e.cellCount; ++k) gain += pieceValue(position[cells + e.cells[k]]);
        if (gain > best) best = gain;
    }
    if (bestCaptureFromMasks(position, masks) != best) {
        return "best capture " + std::to_string(bestCaptureFromMasks(position, masks)) + " against " +
               std::to_string(best) + " at stage " + std::to_string(position[stage]);
    }
    return {};
}

// Empty when every move of the list, made in place, gives applyMove's position and
// masks, and taking it back restores the position and masks exactly.
std::string compareMoves(const BoardState& position) {
    const std::int32_t st = position[stage];
    if (st != OpeningFirst && st != OpeningSecond && st != KasSelectFirst && st != KasSelectSecond && st != KasMove) {
        return {};  // the search never makes a move at any other stage
    }
    BoardState listed = position;
    generateMoves(listed);
    const MoveList& list = movesOf(listed);
    LineMasks masks;
    buildLineMasks(listed, masks);
    const LineMasks rootMasks = masks;
    BoardState inPlace = listed;
    std::string fault;
    for (int j = 0; j < list.entryCount && fault.empty(); ++j) {
        BoardState copied = listed;
        applyMove(copied, j, MoveMode::Search);
        MoveUndo undo;
        makeSearchMove(inPlace, masks, list.entries[j], undo);
        LineMasks rebuilt;
        buildLineMasks(copied, rebuilt);
        if (inPlace != copied)
            fault = "made move " + std::to_string(j) + " differs from applyMove";
        else if (!(masks == rebuilt))
            fault = "masks after move " + std::to_string(j) + " are stale";
        unmakeSearchMove(inPlace, masks, undo);
        if (inPlace != listed)
            fault = "taking back move " + std::to_string(j) + " left a trace";
        else if (!(masks == rootMasks))
            fault = "masks after taking back move " + std::to_string(j) + " differ";
    }
    return fault;
}

// Each case runs on the copies the processor would run and on the plain ones.
class MaskedGeneration : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { allowWideCopies(GetParam()); }
    void TearDown() override { allowWideCopies(true); }
};

INSTANTIATE_TEST_SUITE_P(Copies, MaskedGeneration, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Fastest" : "Plain"; });

TEST_P(MaskedGeneration, EqualsThePlainListsThroughoutRandomGames) {
    // Every pattern under both opening rules, both kas modes and both first players; every
    // position of every game is compared, choice stages and the end included.
    int positions = 0, entries = 0;
    for (int g = 0; g < 640; ++g) {
        GameDriver game(static_cast<std::uint32_t>(g) * 2246822519u + 7);
        const Rules rules{.kasJump = (g / (2 * kPatternCount)) % 2, .openingRule = (g / kPatternCount) % 2};
        game.start(g % kPatternCount, (g / (4 * kPatternCount)) % 2, rules);
        SCOPED_TRACE("game " + std::to_string(g));
        for (int move = 0;; ++move) {
            ASSERT_EQ(compareLists(game.position()), "") << "before move " << move;
            ASSERT_EQ(compareMoves(game.position()), "") << "before move " << move;
            ++positions;
            entries += movesOf(game.position()).entryCount;
            if (game.over()) break;
            game.apply(game.randomIndex());
        }
    }
    EXPECT_GT(positions, 30000);
    EXPECT_GT(entries, 150000);
}

// A board of random pieces, gaps and kases, at the kas-moving stage or at a kas selection
// beside an emptied column, under the given kas-selection mode: runs broken by a kas, long
// runs, crowded and sparse lines.
BoardState randomBoard(std::mt19937& random, int kasJump, int emptyPercent) {
    BoardState p{};
    p.rules.kasJump = kasJump;
    for (int i = 0; i < kCellCount; ++i) p[cells + i] = Blocked;
    p[kasColumn + 0] = p[kasColumn + 1] = -1;
    for (int row = 1; row <= 11; ++row) {
        for (int column = 1; column <= 11; ++column) {
            const int cell = cellAt(row, column);
            if (cell == kCentreCell) continue;
            const int roll = static_cast<int>(random() % 100);
            const std::int32_t code = roll < emptyPercent ? Empty : roll % 2 ? OnePoint : TwoPoint;
            p[cells + cell] = code;
            p[pointsLeft] += pieceValue(code);
        }
    }
    p[sideToMove] = static_cast<int>(random() % 2);
    for (int side = 0; side < 2; ++side) {
        int cell;
        do {
            cell = cellAt(1 + static_cast<int>(random() % 11), 1 + static_cast<int>(random() % 11));
        } while (p[cells + cell] == Blocked || p[cells + cell] == KasSide0);
        p[pointsLeft] -= pieceValue(p[cells + cell]);
        p[cells + cell] = side;
        p[kasCell + side] = cell;
        p[kasColumn + side] = columnOf(cell);
    }
    p[stage] = KasMove;
    if (random() % 3 == 0) {
        // A kas selection: the mover's kas is not on the board yet and its column is empty
        // in its half.
        const int side = p[sideToMove];
        const int firstRow = side == 0 ? 1 : 7;
        const int other = p[kasCell + 1 - side];
        int column;
        do {
            column = 1 + static_cast<int>(random() % 11);
        } while (columnOf(other) == column && rowOf(other) >= firstRow && rowOf(other) < firstRow + 5);
        p[cells + p[kasCell + side]] = Empty;
        p[kasCell + side] = -1;
        p[kasColumn + side] = column;
        for (int row = firstRow; row < firstRow + 5; ++row) {
            const int cell = cellAt(row, column);
            if (isPiece(p[cells + cell])) p[pointsLeft] -= pieceValue(p[cells + cell]);
            p[cells + cell] = Empty;
        }
        p[stage] = side == 0 ? KasSelectFirst : KasSelectSecond;
    }
    return p;
}

TEST_P(MaskedGeneration, EqualsThePlainListsOnRandomBoards) {
    std::mt19937 random(9335);
    int withMoves = 0;
    for (int sample = 0; sample < 20000; ++sample) {
        const int kasJump = static_cast<int>(random() % 2);
        const BoardState p = randomBoard(random, kasJump, static_cast<int>(random() % 90));
        ASSERT_EQ(compareLists(p), "") << "sample " << sample;
        ASSERT_EQ(compareMoves(p), "") << "sample " << sample;
        BoardState listed = p;
        generateMoves(listed);
        withMoves += movesOf(listed).entryCount > 0;
    }
    EXPECT_GT(withMoves, 10000);
}

TEST_P(MaskedGeneration, MasksFollowALongLineOfMadeMoves) {
    // Down a whole game without ever rebuilding: each made move's masks come only from
    // the updates, and taking the moves all back returns to the start.
    std::mt19937 random(41);
    int madeInAll = 0;
    for (int g = 0; g < 200; ++g) {
        BoardState position;
        loadPattern(position, patternTable[g % kPatternCount], Rules{.kasJump = g % 2, .openingRule = 0});
        const BoardState start = position;
        LineMasks masks;
        buildLineMasks(position, masks);
        const LineMasks startMasks = masks;
        static MoveUndo undo[kMoveLogRoom];
        static MoveList lists[kMoveLogRoom];
        int made = 0;
        for (; made < kMoveLogRoom; ++made) {
            generateMovesFromMasks(position, masks, lists[made]);
            if (lists[made].entryCount == 0) break;
            const int j = static_cast<int>(random() % static_cast<unsigned>(lists[made].entryCount));
            makeSearchMove(position, masks, lists[made].entries[j], undo[made]);
            LineMasks rebuilt;
            buildLineMasks(position, rebuilt);
            ASSERT_TRUE(masks == rebuilt) << "game " << g << ", move " << made;
        }
        madeInAll += made;
        while (made > 0) unmakeSearchMove(position, masks, undo[--made]);
        EXPECT_EQ(position, start);
        EXPECT_TRUE(masks == startMasks);
    }
    EXPECT_GT(madeInAll, 2000);
}

}  // namespace
