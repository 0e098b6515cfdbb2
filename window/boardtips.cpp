// A tooltip over a piece on the board says what it is: its worth and the half it stands in,
// or whose kas it is, in the interface language. An empty point says nothing. The halves are
// the players' own: the computer's at the top, the human's at the bottom, and in the demo,
// where the computer plays both, just the top and the bottom.
#include "window/gui.h"
#include "session/geometry.h"

namespace {

enum class Place { ComputerHalf, MiddleRow, HumanHalf };

Place placeOf(int cell) {
    const int row = otak::rowOf(cell);
    if (row < 6) return Place::ComputerHalf;
    return row == 6 ? Place::MiddleRow : Place::HumanHalf;
}

}  // namespace

plat::PaintBox::Tip TForm1::BoardToolTip(int x, int y) const {
    if (!game.started()) return {};
    const int cell = session::pixelToCell(x, y, game.cellSize());
    if (cell == -1) return {};
    // In the demo and between two players the sides are named by their halves.
    const bool demoRunning = game.demoRunning() || game.twoPlayers();
    const std::int32_t code = otak::unmarkedCode(ShownPosition()[otak::cells + cell]);
    QString text;
    if (code == otak::KasSide0) {
        text = demoRunning ? Say("Kas pemain atas", "The top player's kas") : Say("Kas komputer", "The computer's kas");
    } else if (code == otak::KasSide1) {
        text = demoRunning ? Say("Kas pemain bawah", "The bottom player's kas") : Say("Kas anda", "Your kas");
    } else if (otak::isPiece(code)) {
        text =
            code == otak::TwoPoint ? Say("Buah dua kayu", "Two-point piece") : Say("Buah satu kayu", "One-point piece");
        switch (placeOf(cell)) {
        case Place::ComputerHalf:
            text += demoRunning ? Say(", di separuh atas", ", in the top half")
                                : Say(", di separuh komputer", ", in the computer's half");
            break;
        case Place::MiddleRow:
            text += Say(", di baris tengah", ", on the middle row");
            break;
        case Place::HumanHalf:
            text += demoRunning ? Say(", di separuh bawah", ", in the bottom half")
                                : Say(", di separuh anda", ", in your half");
            break;
        }
    }
    if (text.isEmpty()) return {};
    // The tip stays while the pointer is over the piece's picture.
    const QPoint point = CellToPixel(cell);
    const int half = session::kHitRadius;
    return {text, QRect(point.x() - half, point.y() - half, 2 * half + 1, 2 * half + 1)};
}
