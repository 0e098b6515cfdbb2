// Why the game refused a gesture of the player's: a press that took nothing up, a piece or
// kas let go where it makes no move, a click that chose nothing, an arrow that would take a
// carried piece off its way, or any of them while the board is not the player's. The reason is
// a kind the window words in either language, with the facts its words name; the game keeps
// it until the player's next gesture, and a cue on the board outlines its point for a moment.
//
// Each reason is worked out from the position alone, as the gesture's own code would decide
// it, so that a gesture is refused exactly when it makes nothing happen.
#pragma once

#include <cstdint>

#include "engine/position.h"

namespace session {

enum class Refused {
    Nothing,  // the gesture was not refused
    // The board is not the player's now.
    ComputerThinking,  // the computer is choosing its move
    ComputerMoving,    // the computer's gesture plays its move
    DemoPlays,         // the demo plays both sides
    // Any stage played by the mouse: a press or click between the points or off them.
    NoPoint,
    // The opening.
    OutsideYourHalf,   // a point outside the mover's five rows
    ColumnNotAllowed,  // a column of the mover's half that the opening rule forbids
    // A choice among captures: a point that none of them captures.
    NotACapture,
    // The kas selection.
    NoPiece,          // an empty point or the blocked centre
    NotYourPiece,     // a piece outside the mover's half (the middle row is nobody's)
    TheirKas,         // the other side's kas (at the kas move too)
    NotBesideColumn,  // a piece of the mover's half at the wrong distance from its empty column
    CapturesNothing,  // a piece at the right distance whose slide or jump captures nothing
    NotIntoColumn,    // a piece let go elsewhere than its row's point of the empty column
    SidewaysOnly,     // an arrow that would take the carried piece off its way into the column
    // The kas move.
    NotYourKas,          // a press on anything but the mover's kas
    KasOffLine,          // a point off the kas's row and column
    KasBlocked,          // a point along them, but something stands on it or in the way
    KasOffPoints,        // the kas let go between the points or off them
    KasCapturesNothing,  // a point it reaches where it captures nothing
};

struct Refusal {
    Refused kind = Refused::Nothing;
    std::int32_t stage = -1;  // the stage of the refused gesture
    int side = 0;             // the side that was to move
    int cell = -1;            // the point the gesture aimed at, which the cue outlines; -1: none
    int kasCell = -1;         // the mover's kas at the kas move, -1 before it has one
    int emptyColumn = -1;     // the mover's empty column, -1 before its opening capture
    int otherColumn = -1;     // the column the other side captured, -1 before it has
    int openingRule = 0;      // the rules' opening rule: 0 Rimbul Emas, 1 Rimbul Asli
    int kasJump = 0;          // the rules' kas selection: 0 a slide of one column, else a jump of two
    bool refused() const { return kind != Refused::Nothing; }
    friend bool operator==(const Refusal&, const Refusal&) = default;
};

// A reason of `kind` for a gesture at `cell` in `position`, with the position's facts.
Refusal refusalAt(Refused kind, const otak::BoardState& position, int cell);

// The board is not the player's: the demo plays, or the computer thinks, or else it moves.
Refusal turnRefusal(const otak::BoardState& position, bool demo, bool thinking, int cell);

// A press at `cell` (-1: off the points) at a kas selection or the kas move: why it takes
// nothing up, or Nothing when it takes up a piece or the kas.
Refusal pressRefusal(const otak::BoardState& position, int cell);

// The piece or kas carried from `from` and let go over `to` (-1: off the points): why it makes
// no move, or Nothing when it lands where it captures or goes back where it was taken.
Refusal dropRefusal(const otak::BoardState& position, int from, int to);

// A click at `cell` (-1: off the points) at the opening or a choice: why it chooses nothing, or
// Nothing when the cell belongs to a listed entry.
Refusal clickRefusal(const otak::BoardState& position, int cell);

// The cue shows this long from the first heartbeat after the refusal.
constexpr int kRefusalCueMs = 1000;

// The last refusal and its cue.
class RefusalNote {
public:
    const Refusal& reason() const { return reason_; }
    // The point the cue outlines while it shows; -1 when it does not (or there is no point).
    int cueCell() const { return cueShown_ ? reason_.cell : -1; }
    void refuse(const Refusal& reason);
    void clear();
    // A heartbeat at clock reading `now`: the first one after a refusal starts the cue's time.
    // True when the cue has just gone.
    bool step(std::int32_t now);

private:
    Refusal reason_;
    bool cueShown_ = false;
    bool cueTimed_ = false;
    std::int32_t cueStart_ = 0;
};

}  // namespace session
