// The stages of a game in the groups that the window and the computer's turn tell apart:
// the opening, the stages where a piece is dragged (kas selection and kas move), the
// choices among alternative captures, and the end.
#pragma once

#include <cstdint>

#include "engine/position.h"

namespace session {

// The opening column captures: stages 0 and 1.
constexpr bool isOpening(std::int32_t stage) { return stage == otak::OpeningFirst || stage == otak::OpeningSecond; }

// The kas selections, a piece dragged sideways into the emptied column: stages 2 and 4.
constexpr bool isKasSelection(std::int32_t stage) {
    return stage == otak::KasSelectFirst || stage == otak::KasSelectSecond;
}

// The stages played by dragging a piece: the kas selections and the kas move, 2, 4 and 6.
constexpr bool isKasDrag(std::int32_t stage) { return isKasSelection(stage) || stage == otak::KasMove; }

// The choices among alternative captures of a move already made: stages 3, 5 and 7.
constexpr bool isChoice(std::int32_t stage) {
    return stage == otak::KasSelectChoiceFirst || stage == otak::KasSelectChoiceSecond || stage == otak::KasMoveChoice;
}

// The game has ended, settled or not.
constexpr bool isOver(std::int32_t stage) { return stage == otak::GameOver || stage == otak::Scored; }

// The stages that start a move, where the computer chooses one of its own: 0, 1, 2, 4 and
// 6. At a choice its move is already the only entry left in its list.
constexpr bool startsAMove(std::int32_t stage) { return isOpening(stage) || isKasDrag(stage); }

}  // namespace session
