// Sixteen lines side by side: a position's row (or column) masks as one vector of sixteen
// lanes, and what a kas's moves capture and change in them. A kas that moves along its column
// captures along the row it lands in, at the kas's column; one that moves along its row
// captures along the column it lands in, at the kas's row. So each of the two directions
// asks one question of sixteen lines at once, which the processor's vector unit answers
// for all of them together and without a branch; only the landings the kas can reach are
// kept afterwards. A move is followed the same way, by the bits it flips in every line.
//
// The lanes are the compiler's generic vectors: plain SSE2 on the baseline x86-64 that
// Debian builds for, twice as wide with AVX2. Code built on them is compiled once for each,
// the copy to run chosen at start-up, and every function here is inlined into both, so
// that no vector ever crosses a call.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/line_masks.h"
#include "engine/movegen_masks.h"
#include "engine/position.h"

#define RIMBUL_LANES_INLINE __attribute__((always_inline)) inline

// Passing a vector by value would depend on the copy's instruction set; none is passed
// (GCC still warns, at the end of every file that includes this one).
#pragma GCC diagnostic ignored "-Wpsabi"

namespace otak {

namespace lanes {

// Lane k holds the mask of row k (or column k).
typedef std::uint16_t Lanes __attribute__((vector_size(2 * kRowWidth)));
typedef std::uint16_t HalfLanes __attribute__((vector_size(kRowWidth)));
typedef std::uint16_t QuarterLanes __attribute__((vector_size(kRowWidth / 2)));

inline constexpr Lanes kLaneBits = {1,     2,     4,     8,     16,     32,     64,     128,
                                    0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000};

// The sixteen rows, or the sixteen columns.
struct Lines {
    Lanes occupied;
    Lanes one;
    Lanes two;
};

RIMBUL_LANES_INLINE Lanes load(const std::uint16_t (&lines)[kRowWidth]) {
    Lanes v;
    std::memcpy(&v, lines, sizeof v);
    return v;
}

RIMBUL_LANES_INLINE Lines rowLines(const LineMasks& m) { return {load(m.rowOccupied), load(m.rowOne), load(m.rowTwo)}; }

RIMBUL_LANES_INLINE Lines columnLines(const LineMasks& m) {
    return {load(m.columnOccupied), load(m.columnOne), load(m.columnTwo)};
}

RIMBUL_LANES_INLINE Lanes every(unsigned bits) {
    const Lanes zero = {};
    return zero + static_cast<std::uint16_t>(bits);
}

// All ones in lane k, zero elsewhere; all ones in the lanes of the set bits.
RIMBUL_LANES_INLINE Lanes laneOf(int k) { return reinterpret_cast<Lanes>(kLaneBits == every(1u << k)); }
RIMBUL_LANES_INLINE Lanes lanesOf(unsigned bits) { return reinterpret_cast<Lanes>((kLaneBits & every(bits)) != 0); }

RIMBUL_LANES_INLINE Lanes laneMax(const Lanes& a, const Lanes& b) {
    return a ^ ((a ^ b) & reinterpret_cast<Lanes>(b > a));
}

RIMBUL_LANES_INLINE Lanes laneCount(const Lanes& bits) {
    Lanes x = bits - ((bits >> 1) & 0x5555);
    x = (x & 0x3333) + ((x >> 2) & 0x3333);
    x = (x + (x >> 4)) & 0x0F0F;
    return (x + (x >> 8)) & 0x1F;
}

// The largest lane, by halving.
RIMBUL_LANES_INLINE int largestLane(const Lanes& x) {
    HalfLanes lo, hi;
    std::memcpy(&lo, &x, sizeof lo);
    std::memcpy(&hi, reinterpret_cast<const char*>(&x) + sizeof lo, sizeof hi);
    const HalfLanes h = lo ^ ((lo ^ hi) & reinterpret_cast<HalfLanes>(hi > lo));
    QuarterLanes qlo, qhi;
    std::memcpy(&qlo, &h, sizeof qlo);
    std::memcpy(&qhi, reinterpret_cast<const char*>(&h) + sizeof qlo, sizeof qhi);
    const QuarterLanes q = qlo ^ ((qlo ^ qhi) & reinterpret_cast<QuarterLanes>(qhi > qlo));
    int best = q[0];
    for (int k = 1; k < 4; ++k) best = q[k] > best ? q[k] : best;
    return best;
}

// Which lanes are all ones, as the bits of one mask (every lane is all ones or zero).
RIMBUL_LANES_INLINE unsigned setLanes(const Lanes& flags) {
    const Lanes bits = flags & kLaneBits;
    HalfLanes lo, hi;
    std::memcpy(&lo, &bits, sizeof lo);
    std::memcpy(&hi, reinterpret_cast<const char*>(&bits) + sizeof lo, sizeof hi);
    const HalfLanes h = lo | hi;
    QuarterLanes qlo, qhi;
    std::memcpy(&qlo, &h, sizeof qlo);
    std::memcpy(&qhi, reinterpret_cast<const char*>(&h) + sizeof qlo, sizeof qhi);
    const QuarterLanes q = qlo | qhi;
    return static_cast<unsigned>(q[0] | q[1] | q[2] | q[3]);
}

// What a landing at bit `at` of each line captures. The run of one kind beside the
// landing on one side is its pieces from the landing up to the first occupied cell of
// anything else (empty cells are passed over); when both sides hold runs of the same kind
// they are one run. So each kind's run is simply its runs on both sides together, and at
// most one of the two kinds lies on each side: a landing captures the one-point run when its
// count is odd and the two-point run when its count is odd.
struct Runs {
    Lanes one;
    Lanes two;
    Lanes oneCount;
    Lanes twoCount;
};

RIMBUL_LANES_INLINE Lanes runOf(const Lanes& occupied, const Lanes& kind, std::uint16_t above, std::uint16_t below) {
    // Forward: the kind's cells below the first other occupied cell above the landing (the
    // border is always there), found as the lowest bit of the others.
    const Lanes forwardStop = occupied & above & ~kind;
    const Lanes forward = kind & above & (forwardStop ^ (forwardStop - 1));
    // Backward: the kind's cells above the first other occupied cell below the landing,
    // whose bit and every bit under it are smeared out.
    Lanes backwardStop = occupied & below & ~kind;
    backwardStop |= backwardStop >> 1;
    backwardStop |= backwardStop >> 2;
    backwardStop |= backwardStop >> 4;
    backwardStop |= backwardStop >> 8;
    const Lanes backward = kind & below & ~backwardStop;
    return forward | backward;
}

RIMBUL_LANES_INLINE Runs runsAt(const Lines& lines, int at) {
    const std::uint16_t above = static_cast<std::uint16_t>(~((2u << at) - 1));
    const std::uint16_t below = static_cast<std::uint16_t>((1u << at) - 1);
    Runs r;
    r.one = runOf(lines.occupied, lines.one, above, below);
    r.two = runOf(lines.occupied, lines.two, above, below);
    r.oneCount = laneCount(r.one);
    r.twoCount = laneCount(r.two);
    return r;
}

// Points captured at each landing: 0 for none, as every capture takes at least a point.
RIMBUL_LANES_INLINE Lanes gainsOf(const Runs& r) {
    const Lanes one = r.oneCount & -(r.oneCount & 1);
    const Lanes two = (r.twoCount << 1) & -(r.twoCount & 1);
    return laneMax(one, two);
}

// The lines whose landing at bit `at` captures anything.
RIMBUL_LANES_INLINE unsigned capturingLines(const Lines& lines, int at) {
    const Runs r = runsAt(lines, at);
    return setLanes(-((r.oneCount | r.twoCount) & 1));
}

// The bits strictly between the nearest occupied cells on either side of bit `at` of a
// line, without `at` itself: where a kas at `at` can land along that line.
RIMBUL_LANES_INLINE unsigned reachable(unsigned occupied, int at) {
    const int low = 31 - __builtin_clz(occupied & ((1u << at) - 1));
    const int high = __builtin_ctz(occupied & ~((2u << at) - 1));
    return ~((2u << low) - 1) & ((1u << high) - 1) & ~(1u << at);
}

constexpr int kEveryMove = 1 << 30;  // an `enough` that no capture reaches: the most, always

// The most points one move of the kas on `kas` captures, -1 when it has no move, from the
// lines and the occupancy of the kas's own row and column. Once a move along the kas's
// column captures `enough` points or more, the moves along its row are not looked at: the
// answer is then at least `enough` but may fall short of the most.

RIMBUL_LANES_INLINE int bestCapture(const Lines& rows, const Lines& columns, int kas, unsigned kasRowOccupied,
                                    unsigned kasColumnOccupied, int enough) {
    const int row = rowOf(kas);
    const int column = columnOf(kas);
    const Runs alongColumn = runsAt(rows, column);
    const int best = largestLane(gainsOf(alongColumn) & lanesOf(reachable(kasColumnOccupied, row)));
    if (best >= enough) return best;
    const Runs alongRow = runsAt(columns, row);
    const int other = largestLane(gainsOf(alongRow) & lanesOf(reachable(kasRowOccupied, column)));
    const int most = other > best ? other : best;
    return most == 0 ? -1 : most;
}

// What a kas move from `from` does to the occupancy of row `row` and column `column`
// (the cells a move changes flip their occupancy), so that the lines' own scalar masks
// need not be read back out of the lanes.
RIMBUL_LANES_INLINE void occupancyAfterMove(int from, const KasStep& m, int row, int column, unsigned& rowOccupied,
                                            unsigned& columnOccupied) {
    const int fromRow = rowOf(from);
    const int fromColumn = columnOf(from);
    const int toRow = rowOf(m.key);
    const int toColumn = columnOf(m.key);
    const unsigned inRow = (fromRow == row ? 1u << fromColumn : 0) ^ (toRow == row ? 1u << toColumn : 0);
    const unsigned inColumn = (fromColumn == column ? 1u << fromRow : 0) ^ (toColumn == column ? 1u << toRow : 0);
    // The captured run lies along the landing's row or column.
    const unsigned runInRow = m.alongRow ? (toRow == row ? m.run : 0) : ((m.run >> row) & 1) << toColumn;
    const unsigned runInColumn = m.alongRow ? ((m.run >> column) & 1) << toRow : (toColumn == column ? m.run : 0);
    rowOccupied ^= inRow ^ runInRow;
    columnOccupied ^= inColumn ^ runInColumn;
}

// The rows, and the columns, in which a kas move from `from` changes a cell.
RIMBUL_LANES_INLINE unsigned rowsChanged(int from, const KasStep& m) {
    return 1u << rowOf(from) | 1u << rowOf(m.key) | (m.alongRow ? 0 : m.run);
}
RIMBUL_LANES_INLINE unsigned columnsChanged(int from, const KasStep& m) {
    return 1u << columnOf(from) | 1u << columnOf(m.key) | (m.alongRow ? m.run : 0);
}

// The runs of every landing, kept in memory for the landings that capture to be read one
// by one in the list's order (a scattered read of a few is cheaper than a branch on every
// landing), and the lines whose landing captures anything.
struct StoredRuns {
    std::uint16_t one[kRowWidth];
    std::uint16_t two[kRowWidth];
    std::uint16_t oneCount[kRowWidth];
    std::uint16_t twoCount[kRowWidth];
    unsigned capturing;

    RIMBUL_LANES_INLINE explicit StoredRuns(const Runs& r) {
        std::memcpy(one, &r.one, sizeof one);
        std::memcpy(two, &r.two, sizeof two);
        std::memcpy(oneCount, &r.oneCount, sizeof oneCount);
        std::memcpy(twoCount, &r.twoCount, sizeof twoCount);
        capturing = setLanes(-((r.oneCount | r.twoCount) & 1));
    }
};

RIMBUL_LANES_INLINE void putStep(KasStep* steps, int& count, int key, unsigned run, bool two, int gain, bool taken,
                                 bool alongRow, int line) {
    KasStep& m = steps[count];
    m.key = key;
    m.run = run;
    m.alongRow = alongRow;
    m.two = two;
    m.gain = gain;
    const int lowest = __builtin_ctz(run | 0x10000);
    m.first = alongRow ? line * kRowWidth + lowest : lowest * kRowWidth + line;
    count += taken;
}

// The captures of the landing on line k, the run on the lower side first (the plain
// generator looks back along the line before it looks forward), written without a branch
// on which of the runs are odd: each is written, and counted only if it is.
RIMBUL_LANES_INLINE void putLanding(KasStep* steps, int& count, const StoredRuns& r, int k, int key, int at,
                                    bool alongRow) {
    const bool one = r.oneCount[k] & 1;
    const bool two = r.twoCount[k] & 1;
    const bool twoFirst = two & ((r.two[k] & ((1u << at) - 1)) != 0);
    const unsigned oneRun = r.one[k];
    const unsigned twoRun = r.two[k];
    const int oneGain = r.oneCount[k];
    const int twoGain = 2 * r.twoCount[k];
    putStep(steps, count, key, twoFirst ? twoRun : oneRun, twoFirst, twoFirst ? twoGain : oneGain, twoFirst ? two : one,
            alongRow, k);
    putStep(steps, count, key, twoFirst ? oneRun : twoRun, !twoFirst, twoFirst ? oneGain : twoGain,
            twoFirst ? one : two, alongRow, k);
}

// The moves of the kas on `kas` in the plain generator's order, into `steps` (room for
// kKasStepRoom); their number. Only the landings that capture are visited.
RIMBUL_LANES_INLINE int kasSteps(const LineMasks& m, int kas, KasStep* steps) {
    const int row = rowOf(kas);
    const int column = columnOf(kas);
    int count = 0;
    // Up the kas's column, then down it; each landing captures along its own row.
    const StoredRuns inRows(runsAt(rowLines(m), column));
    const StoredRuns inColumns(runsAt(columnLines(m), row));
    const unsigned rowsTaken = inRows.capturing & reachable(m.columnOccupied[column], row);
    for (unsigned up = rowsTaken & ((1u << row) - 1); up != 0;) {
        const int r = 31 - __builtin_clz(up);
        up ^= 1u << r;
        putLanding(steps, count, inRows, r, cellAt(r, column), column, true);
    }
    for (unsigned down = rowsTaken & ~((1u << row) - 1); down != 0; down &= down - 1) {
        const int r = __builtin_ctz(down);
        putLanding(steps, count, inRows, r, cellAt(r, column), column, true);
    }
    // Right along the kas's row, then left; each landing captures along its own column.
    const unsigned columnsTaken = inColumns.capturing & reachable(m.rowOccupied[row], column);
    for (unsigned right = columnsTaken & ~((1u << column) - 1); right != 0; right &= right - 1) {
        const int c = __builtin_ctz(right);
        putLanding(steps, count, inColumns, c, cellAt(row, c), row, false);
    }
    for (unsigned left = columnsTaken & ((1u << column) - 1); left != 0;) {
        const int c = 31 - __builtin_clz(left);
        left ^= 1u << c;
        putLanding(steps, count, inColumns, c, cellAt(row, c), row, false);
    }
    return count;
}

// The lines after move `m` of the kas on `from`, in registers: each changed cell flips
// its occupancy (and the captured ones their kind) in its row and in its column.
RIMBUL_LANES_INLINE void afterMove(const Lines& rows, const Lines& columns, int from, const KasStep& m,
                                   Lines& rowsAfter, Lines& columnsAfter) {
    const int fromRow = rowOf(from);
    const int fromColumn = columnOf(from);
    const int toRow = rowOf(m.key);
    const int toColumn = columnOf(m.key);
    const Lanes rowsMoved = (laneOf(fromRow) & every(1u << fromColumn)) ^ (laneOf(toRow) & every(1u << toColumn));
    const Lanes columnsMoved = (laneOf(fromColumn) & every(1u << fromRow)) ^ (laneOf(toColumn) & every(1u << toRow));
    // The captured run lies in one line of the landing and crosses one bit of each line of
    // the other direction.
    const Lanes inLine = laneOf(m.alongRow ? toRow : toColumn) & every(m.run);
    const Lanes across = lanesOf(m.run) & every(1u << (m.alongRow ? toRow : toColumn));
    const Lanes alongRow = every(m.alongRow ? 0xFFFF : 0);
    const Lanes rowsTaken = (inLine & alongRow) | (across & ~alongRow);
    const Lanes columnsTaken = (across & alongRow) | (inLine & ~alongRow);
    const Lanes two = every(m.two ? 0xFFFF : 0);
    rowsAfter.occupied = rows.occupied ^ rowsMoved ^ rowsTaken;
    rowsAfter.one = rows.one ^ (rowsTaken & ~two);
    rowsAfter.two = rows.two ^ (rowsTaken & two);
    columnsAfter.occupied = columns.occupied ^ columnsMoved ^ columnsTaken;
    columnsAfter.one = columns.one ^ (columnsTaken & ~two);
    columnsAfter.two = columns.two ^ (columnsTaken & two);
}

}  // namespace lanes

}  // namespace otak
