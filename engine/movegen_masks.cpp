#include "engine/movegen_masks.h"

#include <atomic>

#include "engine/lanes.h"
#include "engine/movegen.h"

// Run lengths are popcounts. Without the popcnt instruction a popcount is a library call
// in the middle of every scan, but the baseline x86-64 that Debian builds for lacks it:
// the generator is compiled twice, once for processors with the instruction, and which
// copy runs is decided once at start-up. (Not by the loader through target_clones: its
// resolver runs before ThreadSanitizer's runtime is up and crashes the sanitizer builds.)
// Where the processor has AVX2, the kas steps come from engine/lanes.h instead: the scan
// below takes a branch at every landing that the processor cannot foresee, and the
// search's frontier, which asks for the steps of one position after another far apart in
// the tree, pays for them dearly (several times the cost measured on one position over and
// over); the lanes take none. The lists stay with the scan: a walk lists the moves of
// near relatives one after another, and there the scan's branches are foreseen well enough
// that it is the quicker of the two.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define RIMBUL_POPCNT_DISPATCH 1
#endif
#define RIMBUL_INLINE __attribute__((always_inline)) inline

namespace otak {

namespace {

// One row or column: bit i stands for cell base + i * stride.
struct Line {
    std::uint32_t occupied;
    std::uint32_t one;
    std::uint32_t two;
    int base;
    int stride;
};

RIMBUL_INLINE Line rowLine(const LineMasks& m, int row) {
    return {m.rowOccupied[row], m.rowOne[row], m.rowTwo[row], row * kRowWidth, 1};
}

RIMBUL_INLINE Line columnLine(const LineMasks& m, int column) {
    return {m.columnOccupied[column], m.columnOne[column], m.columnTwo[column], column, kRowWidth};
}

RIMBUL_INLINE int lowestBit(std::uint32_t bits) { return __builtin_ctz(bits); }
RIMBUL_INLINE int highestBit(std::uint32_t bits) { return 31 - __builtin_clz(bits); }
RIMBUL_INLINE int bitCount(std::uint32_t bits) { return __builtin_popcount(bits); }
RIMBUL_INLINE std::uint32_t bitsAbove(int i) { return ~((2u << i) - 1); }
RIMBUL_INLINE std::uint32_t bitsBelow(int i) { return (1u << i) - 1; }

// The pieces of one run: same-kind pieces on one side of the landing, from the first
// occupied cell up to the first occupied cell of anything else. None when the first
// occupied cell holds no piece (a kas, the centre, the border). `kind` is 1 for one-point
// pieces and 2 for two-point pieces, 0 for no piece.
struct Side {
    std::uint32_t run;
    int kind;
};

RIMBUL_INLINE Side forwardSide(const Line& line, int landing) {
    const int first = lowestBit(line.occupied & bitsAbove(landing));
    const std::uint32_t firstBit = 1u << first;
    const std::uint32_t same = line.one & firstBit ? line.one : line.two & firstBit ? line.two : 0;
    if (same == 0) return {0, 0};
    const int stop = lowestBit(line.occupied & ~same & bitsAbove(first));
    return {same & bitsBelow(stop) & bitsAbove(landing), same == line.one ? 1 : 2};
}

RIMBUL_INLINE Side backwardSide(const Line& line, int landing) {
    const int first = highestBit(line.occupied & bitsBelow(landing));
    const std::uint32_t firstBit = 1u << first;
    const std::uint32_t same = line.one & firstBit ? line.one : line.two & firstBit ? line.two : 0;
    if (same == 0) return {0, 0};
    const int stop = highestBit(line.occupied & ~same & bitsBelow(first));
    return {same & bitsBelow(landing) & bitsAbove(stop), same == line.one ? 1 : 2};
}

RIMBUL_INLINE int gainOf(const Line& line, std::uint32_t run) {
    return bitCount(run & line.one) + 2 * bitCount(run & line.two);
}

// Where found captures go: into a move list with their points, into KasSteps, or only into
// the largest capture's value.
struct ListSink {
    MoveList& list;
    std::int32_t* gains;

    RIMBUL_INLINE void add(int key, const Line& line, std::uint32_t run) {
        MoveEntry& entry = list.entries[list.entryCount];
        gains[list.entryCount] = gainOf(line, run);
        entry.ordinal = list.entryCount;
        ++list.entryCount;
        entry.key = key;
        int taken = 0;
        for (; run != 0; run &= run - 1) entry.cells[taken++] = line.base + lowestBit(run) * line.stride;
        entry.cellCount = taken;
    }
};

struct KasMoveSink {
    KasStep* moves;
    int count = 0;

    RIMBUL_INLINE void add(int key, const Line& line, std::uint32_t run) {
        KasStep& m = moves[count++];
        m.key = key;
        m.run = run;
        m.alongRow = line.stride == 1;
        m.two = (run & line.two) != 0;
        m.gain = gainOf(line, run);
        m.first = line.base + lowestBit(run) * line.stride;
    }
};

struct FindSink {
    int first;
    KasStep& step;
    bool found = false;

    RIMBUL_INLINE void add(int key, const Line& line, std::uint32_t run) {
        if (line.base + lowestBit(run) * line.stride != first) return;
        KasMoveSink one{&step};
        one.add(key, line, run);
        found = true;
    }
};

struct BestSink {
    int best = -1;

    RIMBUL_INLINE void add(int, const Line& line, std::uint32_t run) {
        const int gain = gainOf(line, run);
        if (gain > best) best = gain;
    }
};

// addRunCaptures: the runs on both sides of bit `landing` of the line.
template <typename Sink>
RIMBUL_INLINE void addRunCaptures(Sink& sink, int key, const Line& line, int landing) {
    const Side forward = forwardSide(line, landing);
    const Side backward = backwardSide(line, landing);
    if (forward.kind != 0 && forward.kind == backward.kind) {
        const std::uint32_t run = backward.run | forward.run;
        if (bitCount(run) & 1) sink.add(key, line, run);
        return;
    }
    if (bitCount(backward.run) & 1) sink.add(key, line, backward.run);
    if (bitCount(forward.run) & 1) sink.add(key, line, forward.run);
}

template <typename Sink>
RIMBUL_INLINE void generateOpening(const BoardState& position, const LineMasks& masks, Sink& sink) {
    const int side = position[sideToMove];
    const int firstRow = side == 0 ? 1 : 7;
    const int other = position[kasColumn + 1 - side];
    for (int column = 1; column <= 11; ++column) {
        if (!openingColumnAllowed(position.rules.openingRule, column, other)) continue;
        // The first five occupied cells of the column from the half's first row down.
        const std::uint32_t fromFirstRow = masks.columnOccupied[column] & ~bitsBelow(firstRow);
        std::uint32_t beyondFifth = fromFirstRow;
        for (int k = 0; k < 5; ++k) beyondFifth &= beyondFifth - 1;
        sink.add(column, columnLine(masks, column), fromFirstRow & ~beyondFifth);
    }
}

template <typename Sink>
RIMBUL_INLINE void addCandidate(const BoardState& position, const LineMasks& masks, Sink& sink, int row,
                                int candidateColumn, int kasColumnOfSide) {
    const int candidate = cellAt(row, candidateColumn);
    if (!isPiece(position[cells + candidate])) return;
    // The candidate leaves its cell to become the kas, so its row sees it empty.
    Line along = rowLine(masks, row);
    const std::uint32_t gone = ~(1u << candidateColumn);
    along.occupied &= gone;
    along.one &= gone;
    along.two &= gone;
    addRunCaptures(sink, candidate, along, kasColumnOfSide);
    addRunCaptures(sink, candidate, columnLine(masks, kasColumnOfSide), row);
}

template <typename Sink>
RIMBUL_INLINE void generateKasSelection(const BoardState& position, const LineMasks& masks, Sink& sink) {
    const int side = position[sideToMove];
    const int column = position[kasColumn + side];
    const int distance = position.rules.kasJump == 0 ? 1 : 2;
    const int firstRow = side == 0 ? 1 : 7;
    for (int row = firstRow; row < firstRow + 5; ++row) {
        if (column - distance >= 1) addCandidate(position, masks, sink, row, column - distance, column);
        if (column + distance <= 11) addCandidate(position, masks, sink, row, column + distance, column);
    }
}

template <typename Sink>
RIMBUL_INLINE void generateKasMoves(const BoardState& position, const LineMasks& masks, Sink& sink) {
    const int side = position[sideToMove];
    const int kas = position[kasCell + side];
    if (kas < 0 || kas >= kCellCount || position[cells + kas] != side) return;
    const int kasRow = rowOf(kas);
    const int kasColumnNow = columnOf(kas);
    // The landings run from the kas to the first occupied cell in each direction; along a
    // column the capture is along the landing's row, along a row across its column.
    const std::uint32_t columnBits = masks.columnOccupied[kasColumnNow];
    const int top = highestBit(columnBits & bitsBelow(kasRow));
    for (int row = kasRow - 1; row > top; --row) {
        addRunCaptures(sink, cellAt(row, kasColumnNow), rowLine(masks, row), kasColumnNow);
    }
    const int bottom = lowestBit(columnBits & bitsAbove(kasRow));
    for (int row = kasRow + 1; row < bottom; ++row) {
        addRunCaptures(sink, cellAt(row, kasColumnNow), rowLine(masks, row), kasColumnNow);
    }
    const std::uint32_t rowBits = masks.rowOccupied[kasRow];
    const int right = lowestBit(rowBits & bitsAbove(kasColumnNow));
    for (int c = kasColumnNow + 1; c < right; ++c) {
        addRunCaptures(sink, cellAt(kasRow, c), columnLine(masks, c), kasRow);
    }
    const int left = highestBit(rowBits & bitsBelow(kasColumnNow));
    for (int c = kasColumnNow - 1; c > left; --c) {
        addRunCaptures(sink, cellAt(kasRow, c), columnLine(masks, c), kasRow);
    }
}

// The kas move landing on `key` that captures the run whose lowest cell is `first`: the
// kas reaches `key` along its row or column over empty cells only.
RIMBUL_INLINE bool findKasStep(const BoardState& position, const LineMasks& masks, int key, int first, KasStep& step) {
    const int side = position[sideToMove];
    const int kas = position[kasCell + side];
    if (kas < 0 || kas >= kCellCount || position[cells + kas] != side) return false;
    if (key < 0 || key >= kCellCount || key == kas) return false;
    const int kasRow = rowOf(kas);
    const int kasColumnNow = columnOf(kas);
    const int row = rowOf(key);
    const int column = columnOf(key);
    FindSink sink{first, step};
    if (column == kasColumnNow) {
        const std::uint32_t path =
            row < kasRow ? bitsBelow(kasRow) & ~bitsBelow(row) : bitsBelow(row + 1) & bitsAbove(kasRow);
        if ((masks.columnOccupied[column] & path) != 0) return false;
        addRunCaptures(sink, key, rowLine(masks, row), column);
    } else if (row == kasRow) {
        const std::uint32_t path = column < kasColumnNow ? bitsBelow(kasColumnNow) & ~bitsBelow(column)
                                                         : bitsBelow(column + 1) & bitsAbove(kasColumnNow);
        if ((masks.rowOccupied[row] & path) != 0) return false;
        addRunCaptures(sink, key, columnLine(masks, column), row);
    }
    return sink.found;
}

template <typename Sink>
RIMBUL_INLINE void generateAll(const BoardState& position, const LineMasks& masks, Sink& sink) {
    switch (position[stage]) {
    case OpeningFirst:
    case OpeningSecond:
        generateOpening(position, masks, sink);
        return;
    case KasSelectFirst:
    case KasSelectSecond:
        generateKasSelection(position, masks, sink);
        return;
    default:
        generateKasMoves(position, masks, sink);
        return;
    }
}

void generateWithoutPopcnt(const BoardState& position, const LineMasks& masks, MoveList& list, std::int32_t* gains) {
    list.entryCount = 0;
    ListSink sink{list, gains};
    generateAll(position, masks, sink);
}

int kasMovesWithoutPopcnt(const BoardState& position, const LineMasks& masks, KasStep* moves) {
    KasMoveSink sink{moves};
    generateKasMoves(position, masks, sink);
    return sink.count;
}

bool findWithoutPopcnt(const BoardState& position, const LineMasks& masks, int key, int first, KasStep& step) {
    return findKasStep(position, masks, key, first, step);
}

int bestWithoutPopcnt(const BoardState& position, const LineMasks& masks) {
    BestSink sink;
    generateAll(position, masks, sink);
    return sink.best;
}

#ifdef RIMBUL_POPCNT_DISPATCH
__attribute__((target("popcnt"))) void generateWithPopcnt(const BoardState& position, const LineMasks& masks,
                                                          MoveList& list, std::int32_t* gains) {
    list.entryCount = 0;
    ListSink sink{list, gains};
    generateAll(position, masks, sink);
}

__attribute__((target("popcnt"))) int kasMovesWithPopcnt(const BoardState& position, const LineMasks& masks,
                                                         KasStep* moves) {
    KasMoveSink sink{moves};
    generateKasMoves(position, masks, sink);
    return sink.count;
}

__attribute__((target("popcnt"))) bool findWithPopcnt(const BoardState& position, const LineMasks& masks, int key,
                                                      int first, KasStep& step) {
    return findKasStep(position, masks, key, first, step);
}

__attribute__((target("popcnt"))) int bestWithPopcnt(const BoardState& position, const LineMasks& masks) {
    BestSink sink;
    generateAll(position, masks, sink);
    return sink.best;
}

RIMBUL_INLINE int moverKas(const BoardState& position) {
    const int side = position[sideToMove];
    const int kas = position[kasCell + side];
    return kas >= 0 && kas < kCellCount && position[cells + kas] == side ? kas : -1;
}

__attribute__((target("avx2,popcnt"))) int kasMovesWide(const BoardState& position, const LineMasks& masks,
                                                        KasStep* moves) {
    const int kas = moverKas(position);
    return kas < 0 ? 0 : lanes::kasSteps(masks, kas, moves);
}

const bool hasPopcnt = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("popcnt") != 0;
}();
const bool hasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#else
constexpr bool hasPopcnt = false;
constexpr bool hasAvx2 = false;
#define kasMovesWide kasMovesWithoutPopcnt
#define generateWithPopcnt generateWithoutPopcnt
#define bestWithPopcnt bestWithoutPopcnt
#define kasMovesWithPopcnt kasMovesWithoutPopcnt
#define findWithPopcnt findWithoutPopcnt
#endif

// A test seam, read by every search thread: an atomic, so that setting it never races.
std::atomic<bool> wideAllowed{true};

}  // namespace

bool wideCopiesRun() { return hasAvx2 && wideAllowed.load(std::memory_order_relaxed); }
void allowWideCopies(bool allowed) { wideAllowed.store(allowed, std::memory_order_relaxed); }

void generateMovesFromMasks(const BoardState& position, const LineMasks& masks, MoveList& list, std::int32_t* gains) {
    if (hasPopcnt) {
        generateWithPopcnt(position, masks, list, gains);
    } else {
        generateWithoutPopcnt(position, masks, list, gains);
    }
}

void generateMovesFromMasks(const BoardState& position, const LineMasks& masks, MoveList& list) {
    std::int32_t gains[kMoveListRoom];
    generateMovesFromMasks(position, masks, list, gains);
}

int kasMovesFromMasks(const BoardState& position, const LineMasks& masks, KasStep* moves) {
    if (wideCopiesRun()) return kasMovesWide(position, masks, moves);
    return hasPopcnt ? kasMovesWithPopcnt(position, masks, moves) : kasMovesWithoutPopcnt(position, masks, moves);
}

int bestCaptureFromMasks(const BoardState& position, const LineMasks& masks) {
    return hasPopcnt ? bestWithPopcnt(position, masks) : bestWithoutPopcnt(position, masks);
}

bool kasStepFromMasks(const BoardState& position, const LineMasks& masks, int key, int first, KasStep& step) {
    return hasPopcnt ? findWithPopcnt(position, masks, key, first, step)
                     : findWithoutPopcnt(position, masks, key, first, step);
}

}  // namespace otak
