#include "opponent/position_hash.h"

#include <array>

namespace otak {

namespace {

constexpr std::uint64_t splitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Codes the engine stores (0, 1, 6, 7, 11, 100) fall into distinct slots of code & 7.
constexpr int codeSlot(std::int32_t code) { return code & 7; }

constexpr std::array<std::uint64_t, kCellCount * 8> makeCellKeys() {
    std::array<std::uint64_t, kCellCount * 8> keys{};
    for (int i = 0; i < kCellCount * 8; ++i) keys[i] = splitMix(0x5EED0000ull + static_cast<std::uint64_t>(i));
    return keys;
}

constexpr std::array<std::uint64_t, kCellCount* 8> kCellKeys = makeCellKeys();

inline std::uint64_t cellKey(int cell, std::int32_t code) { return kCellKeys[cell * 8 + codeSlot(code)]; }

inline void toggleIfChanged(std::uint64_t& hash, const BoardState& parent, const BoardState& child, int cell) {
    const std::int32_t before = parent[cells + cell];
    const std::int32_t after = child[cells + cell];
    if (before != after) hash ^= cellKey(cell, before) ^ cellKey(cell, after);
}

inline bool onBoard(int cell) { return cell >= 0 && cell < kCellCount; }

}  // namespace

std::uint64_t cellsHash(const BoardState& position) {
    std::uint64_t hash = 0;
    for (int cell = 0; cell < kCellCount; ++cell) hash ^= cellKey(cell, position[cells + cell]);
    return hash;
}

std::uint64_t childCellsHash(std::uint64_t parentHash, const BoardState& parent, const BoardState& child,
                             const MoveEntry& entry) {
    std::uint64_t hash = parentHash;
    for (int k = 0; k < entry.cellCount; ++k) toggleIfChanged(hash, parent, child, entry.cells[k]);
    // Each cell below is distinct from the captured ones and from each other, so no cell
    // is toggled twice: the landing or the candidate was empty while the captures were
    // collected, and the kas's own cells hold a kas, never a piece.
    const int mover = parent[sideToMove];
    switch (parent[stage]) {
    case KasSelectFirst:
    case KasSelectSecond:
        toggleIfChanged(hash, parent, child, entry.key);               // the candidate leaves
        toggleIfChanged(hash, parent, child, child[kasCell + mover]);  // and lands as the kas
        break;
    case KasMove:
        if (onBoard(parent[kasCell + mover])) toggleIfChanged(hash, parent, child, parent[kasCell + mover]);
        toggleIfChanged(hash, parent, child, entry.key);
        break;
    default:
        break;  // an opening capture changes only its five cells
    }
    return hash;
}

std::uint64_t madeCellsHash(std::uint64_t parentHash, const BoardState& position, const MoveUndo& undo) {
    std::uint64_t hash = parentHash;
    for (int k = 0; k < undo.changedCount; ++k) {
        const int cell = undo.changedCells[k];
        hash ^= cellKey(cell, undo.changedCodes[k]) ^ cellKey(cell, position[cells + cell]);
    }
    return hash;
}

namespace {

// Every field fits its slot: totals and points below 256, stages 0..7 while searching,
// kas columns -1..11. The kas cells are left out: where a kas stands is in the cells.
inline std::uint64_t withCounters(std::uint64_t cellsPart, std::int32_t captured0, std::int32_t captured1,
                                  std::int32_t left, std::int32_t side, std::int32_t st, std::int32_t kasColumn0,
                                  std::int32_t kasColumn1, const Rules& rules) {
    const std::uint64_t packed =
        static_cast<std::uint64_t>(captured0 & 0xFF) | static_cast<std::uint64_t>(captured1 & 0xFF) << 8 |
        static_cast<std::uint64_t>(left & 0xFF) << 16 | static_cast<std::uint64_t>(side & 1) << 24 |
        static_cast<std::uint64_t>(st & 0xFF) << 25 | static_cast<std::uint64_t>((kasColumn0 + 1) & 0xF) << 33 |
        static_cast<std::uint64_t>((kasColumn1 + 1) & 0xF) << 37 |
        static_cast<std::uint64_t>(rules.kasJump != 0) << 41 | static_cast<std::uint64_t>(rules.openingRule & 1) << 42;
    return cellsPart ^ splitMix(packed ^ 0xA5A5A5A5ull);
}

}  // namespace

std::uint64_t positionKey(std::uint64_t cellsPart, const BoardState& position) {
    return withCounters(cellsPart, position[captured + 0], position[captured + 1], position[pointsLeft],
                        position[sideToMove], position[stage], position[kasColumn + 0], position[kasColumn + 1],
                        position.rules);
}

std::uint64_t kasMoveKey(std::uint64_t cellsPart, const BoardState& position, const MoveEntry& entry, int gain) {
    const int side = position[sideToMove];
    const int from = position[kasCell + side];
    // The kas leaves its cell for the landing, and every captured cell empties.
    std::uint64_t hash =
        cellsPart ^ cellKey(from, side) ^ cellKey(from, Empty) ^ cellKey(entry.key, Empty) ^ cellKey(entry.key, side);
    for (int k = 0; k < entry.cellCount; ++k) {
        const int cell = entry.cells[k];
        hash ^= cellKey(cell, position[cells + cell]) ^ cellKey(cell, Empty);
    }
    const int mine = position[captured + side] + gain;
    const int theirs = position[captured + 1 - side];
    return withCounters(hash, side == 0 ? mine : theirs, side == 0 ? theirs : mine, position[pointsLeft] - gain,
                        1 - side, position[stage], position[kasColumn + 0], position[kasColumn + 1], position.rules);
}

}  // namespace otak
