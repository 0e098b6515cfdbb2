// The position record and the process-wide game records of the rules engine.
//
// A position is 218 signed 32-bit integers addressed by fixed indices, so it can be
// copied by value (the search copies it once per node) and read the same way by the
// engine, the search, the window and the teacher. Nothing here allocates.
#pragma once

#include <array>
#include <cstdint>

namespace otak {

// ---- BoardState -------------------------------------------------------------------

using BoardState = std::array<std::int32_t, 218>;

// Field indices. The side-indexed pairs are addressed as base + side.
enum BoardField : int {
    cells = 0,         // 208 cells, cell number = row * 16 + column
    sideToMove = 208,  // 0 (the computer) or 1 (the human)
    pointsLeft = 209,  // value of the pieces still on the board
    captured = 210,    // captured[0], captured[1]
    kasCell = 212,     // kasCell[0], kasCell[1]
    stage = 214,       // a Stage
    kasColumn = 215,   // kasColumn[0], kasColumn[1]; -1 before the side's opening capture
    moves = 217,       // which MoveList holds this position's legal moves (an index into moveLists)
};

constexpr int kCellCount = 208;
constexpr int kRowWidth = 16;
constexpr int kCentreCell = 6 * kRowWidth + 6;  // 102

constexpr int cellAt(int row, int column) { return row * kRowWidth + column; }
constexpr int rowOf(int cell) { return cell / kRowWidth; }
constexpr int columnOf(int cell) { return cell % kRowWidth; }

// ---- CellCode ----------------------------------------------------------------------

enum CellCode : std::int32_t {
    KasSide0 = 0,
    KasSide1 = 1,
    DraggedKasSide0 = 2,  // picture of a kas in the hand; never stored in a cell
    DraggedKasSide1 = 3,
    MarkedKasSide0 = 4,
    MarkedKasSide1 = 5,
    OnePoint = 6,
    TwoPoint = 7,
    MarkedOnePoint = 8,
    MarkedTwoPoint = 9,
    Blocked = 11,
    MarkedEmpty = 12,
    Empty = 100,
};

constexpr bool isPiece(std::int32_t code) { return code == OnePoint || code == TwoPoint; }
constexpr int pieceValue(std::int32_t code) { return code == TwoPoint ? 2 : code == OnePoint ? 1 : 0; }

// Highlighting rewrites codes in place; the engine itself only ever sees unmarked codes.
constexpr std::int32_t markedCode(std::int32_t code) {
    switch (code) {
    case OnePoint:
        return MarkedOnePoint;
    case TwoPoint:
        return MarkedTwoPoint;
    case KasSide0:
        return MarkedKasSide0;
    case KasSide1:
        return MarkedKasSide1;
    case Empty:
        return MarkedEmpty;
    default:
        return code;
    }
}
constexpr std::int32_t unmarkedCode(std::int32_t code) {
    switch (code) {
    case MarkedOnePoint:
        return OnePoint;
    case MarkedTwoPoint:
        return TwoPoint;
    case MarkedKasSide0:
        return KasSide0;
    case MarkedKasSide1:
        return KasSide1;
    case MarkedEmpty:
        return Empty;
    default:
        return code;
    }
}

// ---- Stage -------------------------------------------------------------------------

enum Stage : std::int32_t {
    OpeningFirst = 0,
    OpeningSecond = 1,
    KasSelectFirst = 2,
    KasSelectChoiceFirst = 3,
    KasSelectSecond = 4,
    KasSelectChoiceSecond = 5,
    KasMove = 6,
    KasMoveChoice = 7,
    GameOver = 100,
    Scored = 200,
};

// ---- GameSettings ------------------------------------------------------------------

struct GameSettings {
    std::int32_t level = 1;        // 0..3: Cakoi, Ambuyat, Belacan, Cincaluk
    std::int32_t kasJump = 0;      // 0 slide (candidate one column away), nonzero jump (two)
    std::int32_t openingRule = 0;  // 0 Rimbul Emas, 1 Rimbul Asli
    std::int32_t searching = 0;    // nonzero while the computer searches
};

extern GameSettings gameSettings;

// ---- MoveEntry and MoveList --------------------------------------------------------

struct MoveEntry {
    std::int32_t key;        // column (opening), candidate cell (kas selection) or landing cell (kas move)
    std::int32_t cellCount;  // captured cells: 5 in the opening, odd 1..9 otherwise
    std::int32_t cells[10];  // captured cells in increasing order
    std::int32_t ordinal;    // index in the list when the entry was added
};
static_assert(sizeof(MoveEntry) == 13 * sizeof(std::int32_t));

constexpr int kMoveListRoom = 60;
// No stage lists more than 40 entries: 11 opening columns; 5 rows x 2 candidates x
// 2 lines x 2 alternatives for a kas selection; 20 landings x 2 alternatives for a kas move.
constexpr int kMostMovesInAStage = 40;

struct MoveList {
    std::int32_t entryCount;
    MoveEntry entries[kMoveListRoom];
};
static_assert(sizeof(MoveList) == 781 * sizeof(std::int32_t));

// A position names its list by index, which keeps the record 32-bit wide on every
// platform. Slot 0 is the game's list; slot 1 is the list of the copy of the game position
// on which the computer thinks on a thread of its own; slots from kSpareMoveListBase on are
// free for tools and tests that need positions of their own. The search keeps the lists of
// its plies with each of its threads, so that threads never share a list.
constexpr int kGameMoveList = 0;
constexpr int kThinkingMoveList = 1;
constexpr int kSpareMoveListBase = 48;
constexpr int kMoveListSlots = 64;

extern MoveList moveLists[kMoveListSlots];

inline MoveList& movesOf(BoardState& position) { return moveLists[position[moves]]; }
inline const MoveList& movesOf(const BoardState& position) { return moveLists[position[moves]]; }

// The one game position, filled by loadPattern.
extern BoardState gamePosition;

// The stop for conditions the program treats as impossible. Each program provides it:
// it reports "I am dead! " and the message, and ends the process with a failure status.
[[noreturn]] void FatalError(const char* message);

}  // namespace otak
