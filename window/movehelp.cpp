#include "window/movehelp.h"

#include <QPen>

#include <algorithm>

#include "session/stages.h"

namespace {

// A refusal's warning, and the possible moves' own colour, apart from every other mark's.
constexpr QColor kRefused(255, 70, 40);
constexpr QColor kPossible(205, 125, 255);

// Each cell once: an entry's key stands for all its alternatives, and two entries may share it.
void addOnce(BoardMarks& marks, int cell, MarkKind kind) {
    const bool there =
        std::any_of(marks.begin(), marks.end(), [&](const BoardMark& m) { return m.cell == cell && m.kind == kind; });
    if (!there) marks.add(cell, kind);
}

// The board is the player's, and the side to move is one the player moves.
bool playersMove(const session::Game& game) {
    if (!game.started() || game.ignoresPlayer() || session::isOver(game.stage())) return false;
    return game.position()[otak::sideToMove] == 1 || !game.computerReplies();
}

}  // namespace

void addRefusalCue(BoardMarks& marks, const session::Game& game) {
    const int cell = game.refusalCue();
    if (cell == -1) return;
    if (game.refusal().kind != session::Refused::ColumnNotAllowed) {
        marks.add(cell, MarkKind::Refused);
        return;
    }
    const int firstRow = game.refusal().side == 0 ? 1 : 7;
    for (int row = firstRow; row < firstRow + 5; ++row)
        marks.add(otak::cellAt(row, otak::columnOf(cell)), MarkKind::Refused);
}

void addPossibleMoves(BoardMarks& marks, const session::Game& game) {
    if (!playersMove(game)) return;
    const otak::BoardState& position = game.position();
    const otak::MoveList& list = otak::movesOf(position);
    const std::int32_t stage = game.stage();
    const int side = position[otak::sideToMove];
    const int held = game.playerHolds() ? game.dragged().heldCell : -1;
    for (int i = 0; i < list.entryCount; ++i) {
        const otak::MoveEntry& entry = list.entries[i];
        if (session::isOpening(stage) || session::isChoice(stage)) {
            // A column, or a capture to choose: every point it takes.
            for (int k = 0; k < entry.cellCount; ++k) addOnce(marks, entry.cells[k], MarkKind::PossibleMove);
        } else if (session::isKasSelection(stage)) {
            if (held == -1) {
                addOnce(marks, entry.key, MarkKind::PossibleMove);
            } else if (entry.key == held) {
                // Its landing: its own row's point of the empty column.
                addOnce(marks, otak::cellAt(otak::rowOf(held), position[otak::kasColumn + side]),
                        MarkKind::PossibleLanding);
            }
        } else if (held == -1) {
            addOnce(marks, position[otak::kasCell + side], MarkKind::PossibleMove);
        } else {
            addOnce(marks, entry.key, MarkKind::PossibleLanding);
        }
    }
}

BoardMarks shownMarks(const session::Game& game, bool possibleMoves) {
    BoardMarks marks;
    if (possibleMoves) addPossibleMoves(marks, game);
    for (const BoardMark& mark : marksOf(game)) {
        if (mark.to >= 0) {
            marks.addPath(mark.cell, mark.to, mark.kind);
        } else {
            marks.add(mark.cell, mark.kind);
        }
    }
    return marks;
}

void drawHelpMark(QPainter& painter, QPointF c, MarkKind kind) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // A dark edge under a light body, as every mark has, so that it shows on every theme.
    auto ring = [&](double radius, const QColor& body, double width) {
        painter.setPen(QPen(QColor(0, 0, 0, 200), width + 2));
        painter.drawEllipse(c, radius, radius);
        painter.setPen(QPen(body, width));
        painter.drawEllipse(c, radius, radius);
    };
    switch (kind) {
    case MarkKind::Refused:
        ring(15, kRefused, 3);
        break;
    case MarkKind::PossibleMove:
        ring(13, kPossible, 3);
        break;
    case MarkKind::PossibleLanding:
        painter.setPen(QPen(QColor(0, 0, 0, 200), 1.5));
        painter.setBrush(kPossible);
        painter.drawEllipse(c, 6, 6);
        break;
    default:
        break;
    }
    painter.restore();
}
