/*
 * Turns a position's line masks into the kas's capturing moves, or into the points of its best
 * one. One inlined body is wrapped in a plain function and in an AVX2 one, and a flag set at
 * start-up picks between them, so both give the same answer.
 */
#include "engine/kas_lanes.h"

#include "engine/lanes.h"

// As with the popcnt copies of the generator, both copies are compiled and the choice is
// made once at start-up (not by the loader through target_clones, whose resolver runs
// before ThreadSanitizer's runtime is up).
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define RIMBUL_AVX2_DISPATCH 1
#endif

namespace otak {

namespace {

RIMBUL_LANES_INLINE void listOf(const LineMasks& m, int kas, MoveList& list, std::int32_t* gains) {
    lanes::LaneMove moves[lanes::kLaneMoveRoom];
    const int count = lanes::kasMoves(lanes::rowLines(m), lanes::columnLines(m), kas, moves);
    for (int i = 0; i < count; ++i) {
        const lanes::LaneMove& move = moves[i];
        // Entries go after those already listed, so entryCount must be valid on entry.
        MoveEntry& entry = list.entries[list.entryCount];
        entry.ordinal = list.entryCount;
        entry.key = move.key;
        // The cell of the line's bit 0. With 16 cells to a row, run 0x70 in row 3 gives 48 + 4, 5
        // and 6, so cells 52, 53 and 54; in column 3 it gives 67, 83 and 99.
        const int line = move.alongRow ? rowOf(move.key) * kRowWidth : columnOf(move.key);
        const int stride = move.alongRow ? 1 : kRowWidth;
        int taken = 0;
        // Lowest bit first, which gives the increasing cell order checkList requires.
        for (unsigned run = move.run; run != 0; run &= run - 1)
            entry.cells[taken++] = line + __builtin_ctz(run) * stride;
        entry.cellCount = taken;
        gains[list.entryCount] = move.gain;
        ++list.entryCount;
    }
}

RIMBUL_LANES_INLINE int bestOf(const LineMasks& m, int kas, int enough) {
    return lanes::bestCapture(lanes::rowLines(m), lanes::columnLines(m), kas, enough);
}

void listPlain(const LineMasks& m, int kas, MoveList& list, std::int32_t* gains) { listOf(m, kas, list, gains); }
int bestPlain(const LineMasks& m, int kas, int enough) { return bestOf(m, kas, enough); }

#ifdef RIMBUL_AVX2_DISPATCH
// May be called only where hasAvx2 is true, as other processors lack these instructions.
__attribute__((target("avx2"))) void listWide(const LineMasks& m, int kas, MoveList& list, std::int32_t* gains) {
    listOf(m, kas, list, gains);
}
__attribute__((target("avx2"))) int bestWide(const LineMasks& m, int kas, int enough) { return bestOf(m, kas, enough); }

const bool hasAvx2 = [] {
    // Must precede the query, since a static initialiser can run before the processor data is
    // filled in.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#else
constexpr bool hasAvx2 = false;
#define listWide listPlain
#define bestWide bestPlain
#endif

}  // namespace

bool wideLanes() { return hasAvx2; }

void listKasMoves(const LineMasks& masks, int kas, MoveList& list, std::int32_t* gains) {
    if (hasAvx2) {
        listWide(masks, kas, list, gains);
    } else {
        listPlain(masks, kas, list, gains);
    }
}

int bestKasCapture(const LineMasks& masks, int kas, int enough) {
    return hasAvx2 ? bestWide(masks, kas, enough) : bestPlain(masks, kas, enough);
}

}  // namespace otak
