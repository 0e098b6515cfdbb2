// The lanes (engine/lanes.h) against the plain rules: a kas move followed in registers must
// give the masks of the move made, its changed rows and columns exactly, and the richest
// reply the scan of the made position finds; the kas moves as steps must be the list's
// entries. Both copies are checked: the plain vectors compiled here, and the AVX2 ones
// where the processor has them.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/lanes.h"
#include "engine/line_masks.h"
#include "engine/movegen_masks.h"
#include "engine/search_move.h"
#include "tests/support/boards.h"
#include "tests/support/random_play.h"

namespace {

using namespace otak;
using testboard::GameDriver;

bool sameLines(const lanes::Lines& lines, const std::uint16_t (&occupied)[kRowWidth],
               const std::uint16_t (&one)[kRowWidth], const std::uint16_t (&two)[kRowWidth]) {
    for (int k = 0; k < kRowWidth; ++k) {
        if (lines.occupied[k] != occupied[k] || lines.one[k] != one[k] || lines.two[k] != two[k]) return false;
    }
    return true;
}

// What the lanes say of every kas move of `position` (at the kas-moving stage), against the
// moves made; empty when all agree. Compiled once as it is and once for AVX2.
template <int kCopy>
__attribute__((always_inline)) inline std::string checkMovesOf(const BoardState& position) {
    BoardState listed = position;
    generateMoves(listed);
    const MoveList& list = movesOf(listed);
    LineMasks masks;
    buildLineMasks(listed, masks);
    const int side = listed[sideToMove];
    const int kas = listed[kasCell + side];
    const int reply = listed[kasCell + 1 - side];

    KasStep steps[kKasStepRoom];
    const int count = lanes::kasSteps(masks, kas, steps);
    if (count != list.entryCount)
        return "kasSteps lists " + std::to_string(count) + " moves, not " + std::to_string(list.entryCount);
    const lanes::Lines rows = lanes::rowLines(masks);
    const lanes::Lines columns = lanes::columnLines(masks);
    std::string fault;
    for (int j = 0; j < count && fault.empty(); ++j) {
        const KasStep& m = steps[j];
        const MoveEntry& e = list.entries[j];
        const std::string which = "move " + std::to_string(j);
        if (m.key != e.key || m.first != e.cells[0]) {
            fault = which + ": step differs from the entry";
            continue;
        }
        BoardState made = listed;
        LineMasks madeMasks = masks;
        MoveUndo undo;
        makeSearchMove(made, madeMasks, e, undo);
        int gain = 0;
        unsigned rowsDiffering = 0, columnsDiffering = 0;
        for (int cell = 0; cell < kCellCount; ++cell) {
            if (made[cells + cell] == listed[cells + cell]) continue;
            gain += pieceValue(listed[cells + cell]);
            rowsDiffering |= 1u << rowOf(cell);
            columnsDiffering |= 1u << columnOf(cell);
        }
        if (m.gain != gain) fault = which + ": step's gain " + std::to_string(m.gain) + ", not " + std::to_string(gain);

        lanes::Lines rowsAfter, columnsAfter;
        lanes::afterMove(rows, columns, kas, m, rowsAfter, columnsAfter);
        if (!sameLines(rowsAfter, madeMasks.rowOccupied, madeMasks.rowOne, madeMasks.rowTwo) ||
            !sameLines(columnsAfter, madeMasks.columnOccupied, madeMasks.columnOne, madeMasks.columnTwo)) {
            fault = which + ": the lines after it differ from the made move's masks";
        }
        if (lanes::rowsChanged(kas, m) != rowsDiffering || lanes::columnsChanged(kas, m) != columnsDiffering) {
            fault = which + ": changed rows or columns differ";
        }
        // The reply's row and column occupancy, and its best capture, as the made move has them.
        unsigned rowOccupied = masks.rowOccupied[rowOf(reply)];
        unsigned columnOccupied = masks.columnOccupied[columnOf(reply)];
        lanes::occupancyAfterMove(kas, m, rowOf(reply), columnOf(reply), rowOccupied, columnOccupied);
        if (rowOccupied != madeMasks.rowOccupied[rowOf(reply)] ||
            columnOccupied != madeMasks.columnOccupied[columnOf(reply)]) {
            fault = which + ": the reply's row or column occupancy differs";
        }
        const int most = bestCaptureFromMasks(made, madeMasks);
        const int found =
            lanes::bestCapture(rowsAfter, columnsAfter, reply, rowOccupied, columnOccupied, lanes::kEveryMove);
        if (found != most) fault = which + ": best reply " + std::to_string(found) + ", not " + std::to_string(most);
        for (int enough = 1; enough <= 4; ++enough) {
            const int early = lanes::bestCapture(rowsAfter, columnsAfter, reply, rowOccupied, columnOccupied, enough);
            if (early != most && (early < enough || early > most)) {
                fault = which + ": a reply of at least " + std::to_string(enough) + " gives " + std::to_string(early);
            }
        }
    }
    // The lines whose landing captures: exactly the landings of the listed moves.
    unsigned rowsWithMoves = 0, columnsWithMoves = 0;
    for (int j = 0; j < list.entryCount; ++j) {
        const int landing = list.entries[j].key;
        if (columnOf(landing) == columnOf(kas)) rowsWithMoves |= 1u << rowOf(landing);
        if (rowOf(landing) == rowOf(kas)) columnsWithMoves |= 1u << columnOf(landing);
    }
    const unsigned rowsCapturing =
        lanes::capturingLines(rows, columnOf(kas)) & lanes::reachable(masks.columnOccupied[columnOf(kas)], rowOf(kas));
    const unsigned columnsCapturing =
        lanes::capturingLines(columns, rowOf(kas)) & lanes::reachable(masks.rowOccupied[rowOf(kas)], columnOf(kas));
    if (fault.empty() && (rowsCapturing != rowsWithMoves || columnsCapturing != columnsWithMoves)) {
        fault = "capturing lines differ from the listed landings";
    }
    return fault;
}

// The body is always inlined, so this copy is built with the ordinary settings of the file.
std::string checkPlain(const BoardState& position) { return checkMovesOf<0>(position); }

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// Inlining the template here compiles its body for AVX2. It may run only where the processor has
// AVX2, which is why `check` looks at `hasAvx2` first.
__attribute__((target("avx2"))) std::string checkWide(const BoardState& position) { return checkMovesOf<1>(position); }
const bool hasAvx2 = __builtin_cpu_supports("avx2") != 0;
#else
// Keeps `check` compiling on other targets, where the flag below stops it from being called.
std::string checkWide(const BoardState& position) { return checkPlain(position); }
const bool hasAvx2 = false;
#endif

// Both copies on one position, when its mover has kas moves to make.
std::string check(const BoardState& position) {
    const int side = position[sideToMove];
    const int kas = position[kasCell + side];
    // The order matters: a negative kas cell must be ruled out before it is used as an index. A
    // kas's code on the board equals its side's number, hence the comparison with `side`.
    // Positions that don't qualify count as agreeing.
    if (position[stage] != KasMove || kas < 0 || position[cells + kas] != side) return {};
    if (std::string fault = checkPlain(position); !fault.empty()) return "plain copy: " + fault;
    if (hasAvx2) {
        if (std::string fault = checkWide(position); !fault.empty()) return "AVX2 copy: " + fault;
    }
    return {};
}

TEST(Lanes, FollowKasMovesAsMakingThemDoesThroughoutRandomGames) {
    int positions = 0;
    for (int g = 0; g < 160; ++g) {
        GameDriver game(static_cast<std::uint32_t>(g) * 40503u + 3);
        game.start(g % kPatternCount, (g / 4) % 2, Rules{.kasJump = (g / 2) % 2, .openingRule = g % 2});
        for (int move = 0; !game.over(); ++move) {
            ASSERT_EQ(check(game.position()), "") << "game " << g << ", before move " << move;
            positions += game.position()[stage] == KasMove;
            game.apply(game.randomIndex());
        }
    }
    EXPECT_GT(positions, 3000);
}

TEST(Lanes, FollowKasMovesOnCrowdedAndSparseBoards) {
    // Random boards no game reaches: long runs of both kinds, runs broken by a kas, lines
    // with a single piece; both kases anywhere.
    std::mt19937 random(777);
    int checked = 0;
    for (int sample = 0; sample < 4000; ++sample) {
        BoardState p{};
        for (int i = 0; i < kCellCount; ++i) p[cells + i] = Blocked;
        const int emptyPercent = static_cast<int>(random() % 90);
        for (int row = 1; row <= 11; ++row) {
            for (int column = 1; column <= 11; ++column) {
                const int cell = cellAt(row, column);
                if (cell == kCentreCell) continue;
                const int roll = static_cast<int>(random() % 100);
                p[cells + cell] = roll < emptyPercent ? Empty : roll % 2 ? OnePoint : TwoPoint;
                p[pointsLeft] += pieceValue(p[cells + cell]);
            }
        }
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
        p[sideToMove] = static_cast<int>(random() % 2);
        p[stage] = KasMove;
        ASSERT_EQ(check(p), "") << "sample " << sample;
        ++checked;
    }
    EXPECT_EQ(checked, 4000);
}

}  // namespace
