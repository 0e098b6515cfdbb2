// The position record of the rules engine: the fields of a position, addressed by fixed
// indices so that the engine, the search, the window and the teacher read them the same
// way, with the rules it is played under and its own list of legal moves. Positions are
// plain values; nothing here allocates, and nothing is shared between two of them.
#pragma once

#include <array>
#include <cstdint>

namespace otak {

// ---- Fields of a position ---------------------------------------------------------

// Field indices. The side-indexed pairs are addressed as base + side.
enum BoardField : int {
    cells = 0,         // 208 cells, cell number = row * 16 + column
    sideToMove = 208,  // 0 (the computer) or 1 (the human)
    pointsLeft = 209,  // value of the pieces still on the board
    captured = 210,    // captured[0], captured[1]
    kasCell = 212,     // kasCell[0], kasCell[1]
    stage = 214,       // a Stage
    kasColumn = 215,   // kasColumn[0], kasColumn[1]; -1 before the side's opening capture
};
constexpr int kBoardFields = kasColumn + 2;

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

// ---- Rules ---------------------------------------------------------------------------

// The rules a game is played under; they steer which moves are listed.
struct Rules {
    std::int32_t kasJump = 0;      // 0 slide (candidate one column away), nonzero jump (two)
    std::int32_t openingRule = 0;  // 0 Rimbul Emas, 1 Rimbul Asli
    bool operator==(const Rules&) const = default;
};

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

// ---- BoardState --------------------------------------------------------------------

// A whole position: its fields, addressed by the indices above, the rules it is played
// under, and the legal moves of its stage. A copy is a position of its own, list and rules
// included, so a past position, a search's and the live game's never share anything.
struct BoardState {
    std::array<std::int32_t, kBoardFields> fields{};
    Rules rules;
    MoveList list{};

    std::int32_t& operator[](int field) { return fields[field]; }
    const std::int32_t& operator[](int field) const { return fields[field]; }
};

// Equal fields, rules and listed entries (what lies past the list's end does not count).
bool operator==(const BoardState& a, const BoardState& b);
bool sameList(const MoveList& a, const MoveList& b);

inline MoveList& movesOf(BoardState& position) { return position.list; }
inline const MoveList& movesOf(const BoardState& position) { return position.list; }

// The stop for conditions the program treats as impossible. Each program provides it:
// it reports "I am dead! " and the message, and ends the process with a failure status.
[[noreturn]] void FatalError(const char* message);

}  // namespace otak
