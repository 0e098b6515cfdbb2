/*
 * Puts the real window into chosen positions, makes a gesture there and has the caller's callback
 * take a named picture of the result. Positions come from the engine, by named opening moves or by
 * random play until a condition holds, and are then shown in the window. The gestures go in as
 * mouse and key events, so the window's own handling produces the words and the cue. One helper
 * object lives through the whole run, so a step starts from the board, cursor and held button the
 * step before it left. A picture whose setting a search cannot find is skipped.
 */
#include "tests/window/refusal_shots.h"

#include <QRadioButton>
#include <QTest>

#include <random>

#include "engine/record.h"
#include "session/handoff.h"
#include "session/refusal.h"
#include "session/stages.h"
#include "tests/support/board_mouse.h"
#include "tests/support/form_probe.h"
#include "window/gui.h"

namespace {

using session::Refused;

// Keeps the form by reference, so the form must outlive it; the probe and the mouse are built on
// that same form, and engine moves and gestures therefore meet on one board.
class Shots {
public:
    Shots(TForm1& form, const std::function<void(const QString&)>& shoot)
        : form_(form), probe_(form), mouse_(form), shoot_(shoot) {}

    otak::BoardState& board() { return probe_.inGame.gameBoard; }
    QPoint at(int cell) const { return form_.CellToPixel(cell); }

    // Taken while the cue shows: a heartbeat or two after the gesture.
    void shoot(const QString& name) { shoot_(name); }

    // A new game of pattern 1 under `rule` and `kasJump`, the computer opening first when asked.
    void newGame(int rule, int kasJump, bool computerFirst, int pattern = 0) {
        (rule == 1 ? form_.RimbulAsli : form_.RimbulEmas)->setChecked(true);
        (kasJump == 1 ? form_.mainLompatButton : form_.mainSorongButton)->setChecked(true);
        // The rule and mode buttons are set before this call because a new game takes its rules
        // from them. The index counts from 0, so the default 0 is pattern 1.
        probe_.show(probe_.game.choosePattern(pattern));
        if (computerFirst) otak::handFirstMove(probe_.inGame.record, board(), 0);
        probe_.show(session::BoardChanged);
    }

    // The side to move plays the first entry with `key` through the engine, whole.
    bool play(int key) {
        // Entries are matched by key, not by position in the list. In the openings the key is the
        // column: play(4) takes column 4.
        const otak::MoveList& list = otak::movesOf(board());
        for (int e = 0; e < list.entryCount; ++e) {
            if (list.entries[e].key != key) continue;
            // Cells can carry marks on top of their piece codes, so the marks are cleared before
            // the engine plays on the board.
            probe_.game.UnmarkAll();
            otak::playMove(probe_.inGame.record, board(), e);
            // A move with several captures stops at a choice stage with the same side still to
            // decide; taking entry 0 finishes it, so the caller gets a whole move.
            if (session::isChoice(board()[otak::stage])) otak::playMove(probe_.inGame.record, board(), 0);
            probe_.show(session::BoardChanged);
            return true;
        }
        // No entry had the key: the board is as it was and nothing new is shown.
        return false;
    }

    // Random whole moves of both sides by the engine until the player is to move and `wanted`
    // holds.
    template <typename Wanted>
    bool reach(Wanted wanted) {
        // Seeded afresh with 5 on every call, so each search draws the same sequence of numbers
        // and a run can be repeated.
        std::mt19937 random(5);
        for (int game = 0; game < 200; ++game) {
            // Goes round the patterns, so up to 200 games try each of them in turn instead of
            // staying with one.
            probe_.inGame.corakIndex = game % otak::kPatternCount;
            form_.StartGame(false);
            while (!session::isOver(board()[otak::stage])) {
                // The condition is asked only when side 1, the player, is to move, so it may read
                // the board as the player's position.
                if (board()[otak::sideToMove] == 1 && wanted()) {
                    probe_.show(session::BoardChanged);
                    return true;
                }
                const otak::MoveList& list = otak::movesOf(board());
                probe_.game.UnmarkAll();
                // The remainder picks an index from 0 to entryCount - 1; with 7 entries a draw of
                // 23 plays entry 2. It needs a list that is not empty, which is taken as given
                // while the game is not over.
                otak::playMove(probe_.inGame.record, board(),
                               static_cast<int>(random() % static_cast<unsigned>(list.entryCount)));
            }
        }
        return false;
    }

    // The first point of the board the session refuses a press at for `kind`, or -1.
    int pressedFor(Refused kind) {
        // Cells are numbered row by row and a row is wider than its 11 points, so the run from the
        // first point to the last also crosses border cells; the column test drops those.
        for (int cell = otak::cellAt(1, 1); cell <= otak::cellAt(11, 11); ++cell) {
            if (otak::columnOf(cell) < 1 || otak::columnOf(cell) > 11) continue;
            if (session::pressRefusal(board(), cell).kind == kind) return cell;
        }
        return -1;
    }
    int droppedFor(Refused kind) {
        // The kas cells lie side by side: offset 0 is the computer's, offset 1 the player's.
        const int kas = board()[otak::kasCell + 1];
        for (int cell = otak::cellAt(1, 1); cell <= otak::cellAt(11, 11); ++cell) {
            if (otak::columnOf(cell) < 1 || otak::columnOf(cell) > 11) continue;
            if (session::dropRefusal(board(), kas, cell).kind == kind) return cell;
        }
        return -1;
    }

    void click(int cell) { mouse_.clickAt(at(cell)); }
    void press(QPoint p) { mouse_.press(p); }
    void release(QPoint p) { mouse_.release(p); }
    void drag(int from, QPoint to) {
        mouse_.press(at(from));
        // The pointer passes through the midpoint with the button held, so the window sees a drag
        // under way before the pointer reaches the end.
        mouse_.moveHeld((at(from) + to) / 2);
        mouse_.moveHeld(to);
        mouse_.release(to);
    }
    void key(Qt::Key k) { QTest::keyClick(form_.BoardDisplay, k); }
    void cursorTo(int cell) {
        // Moves along the columns first, then the rows: from row 9, column 8 to row 6, column 4 it
        // sends four Lefts and three Ups. Opposite corners are 20 steps apart, so 30 is enough,
        // and the limit ends the loop if the cursor stops following.
        for (int guard = 0; probe_.game.cursorCell() != cell && guard < 30; ++guard) {
            const int c = probe_.game.cursorCell();
            key(otak::columnOf(c) < otak::columnOf(cell)   ? Qt::Key_Right
                : otak::columnOf(c) > otak::columnOf(cell) ? Qt::Key_Left
                : otak::rowOf(c) < otak::rowOf(cell)       ? Qt::Key_Down
                                                           : Qt::Key_Up);
        }
    }
    // Away from the board, so that the pointer's own marks do not cover the cue.
    void pointerAway() { mouse_.hover(QPoint(2, 2)); }

    TForm1& form_;
    TForm1Probe probe_;
    BoardMouse mouse_;
    std::function<void(const QString&)> shoot_;
};

// The stage is tested first, so the condition runs only at a kas move, where the player's kas is
// there to be asked about.
bool kasMoveWith(Shots& s, const std::function<bool()>& wanted) {
    return s.reach([&] { return s.board()[otak::stage] == otak::KasMove && wanted(); });
}

}  // namespace

void shootRefusals(TForm1& form, const std::function<void(const QString&)>& shoot) {
    Shots s(form, shoot);
    form.BoardTheme->item(0)->click();
    form.Novice->click();
    form.activateWindow();
    (void)QTest::qWaitForWindowActive(&form);
    form.BoardDisplay->setFocus();

    // ---- The opening ----
    s.newGame(0, 0, false);
    // Arguments are row, then column. Row 3 is in the computer's half; the player's rows are 7 to
    // 11.
    s.click(otak::cellAt(3, 4));
    s.shoot("refusal-opening-not-your-half.png");
    s.newGame(0, 0, true);
    s.play(4);
    // Opposite columns add up to 12: the computer took 4, so 8 is the one refused.
    s.click(otak::cellAt(9, 8));
    s.shoot("refusal-opening-rimbul-emas.png");
    s.newGame(1, 0, true);
    s.play(3);
    // With column 3 taken, the player must answer from 6 to 11, so column 2 is refused.
    s.click(otak::cellAt(10, 2));
    s.shoot("refusal-opening-rimbul-asli.png");
    s.newGame(0, 0, false);

    // ---- The kas selection: pattern 1, column 4, the computer's column 2 ----
    s.newGame(0, 0, false);
    s.play(4);
    s.play(2);
    // The board's own example: a piece far from the empty column dragged towards it.
    s.press(s.at(otak::cellAt(9, 8)));
    // Carries the piece from column 8 through 7 and 6 to 5, one point at a time. The picture is
    // taken with the button still down, and the release comes after it.
    for (int column = 7; column >= 5; --column) s.mouse_.moveHeld(s.at(otak::cellAt(9, column)));
    s.shoot("refusal-kas-selection-too-far.png");
    s.release(s.at(otak::cellAt(9, 5)));
    s.press(s.at(otak::cellAt(6, 1)));
    s.release(s.at(otak::cellAt(6, 1)));
    s.shoot("refusal-kas-selection-not-yours.png");
    s.press(s.at(otak::cellAt(9, 4)));
    s.release(s.at(otak::cellAt(9, 4)));
    s.shoot("refusal-kas-selection-no-piece.png");
    const session::MovePath path = session::movePath(s.board(), otak::movesOf(s.board()).entries[0]);
    // One row down, or up from row 11, so that the target stays on the board but is never in the
    // piece's own row.
    s.drag(path.start, s.at(path.start + otak::kRowWidth * (otak::rowOf(path.start) < 11 ? 1 : -1)));
    s.shoot("refusal-kas-selection-not-into-the-column.png");
    s.cursorTo(path.start);
    s.key(Qt::Key_Return);
    // Return has taken the piece up, so the arrow tries to carry it out of its row. Up is used
    // from rows 8 to 11 and Down from row 7, which keeps the target inside the player's half.
    s.key(otak::rowOf(path.start) > 7 ? Qt::Key_Up : Qt::Key_Down);
    s.shoot("refusal-kas-selection-sideways-only-keys.png");
    s.key(Qt::Key_Escape);
    // A piece beside the column whose slide captures nothing, on the first pattern with one.
    for (int pattern = 0; pattern < otak::kPatternCount; ++pattern) {
        s.newGame(0, 0, false, pattern);
        s.play(4);
        s.play(2);
        const int nothing = s.pressedFor(Refused::CapturesNothing);
        // Not every position need have such a piece; the loop goes on to the next pattern and
        // stops after the first picture.
        if (nothing == -1) continue;
        s.cursorTo(nothing);
        s.key(Qt::Key_Return);
        s.shoot("refusal-kas-selection-captures-nothing-keys.png");
        break;
    }
    s.newGame(0, 1, false);
    s.play(4);
    s.play(2);
    // In the jumping mode a piece must start two columns from the empty column 4, so one in column
    // 5 is too near.
    s.press(s.at(otak::cellAt(9, 5)));
    s.release(s.at(otak::cellAt(9, 5)));
    s.shoot("refusal-kas-selection-jumping-too-near.png");
    s.newGame(0, 0, true);
    s.play(2);
    s.play(4);
    // The computer opened, so it also selects its kas first. Its first candidate is played here,
    // which puts its kas on the board for the player to click.
    s.play(otak::movesOf(s.board()).entries[0].key);
    s.click(s.board()[otak::kasCell + 0]);
    s.shoot("refusal-kas-selection-their-kas.png");
    s.newGame(0, 0, false);

    // ---- The kas move ----
    if (kasMoveWith(s, [&] { return s.pressedFor(Refused::NotYourKas) != -1; })) {
        const int piece = s.pressedFor(Refused::NotYourKas);
        s.press(s.at(piece));
        s.release(s.at(piece));
        s.shoot("refusal-kas-move-not-your-kas.png");
        const int kas = s.board()[otak::kasCell + 1];
        // A spot near the corner of the board widget, away from the points, so the kas is let go
        // over none of them.
        s.drag(kas, QPoint(3, 3));
        s.shoot("refusal-kas-move-off-the-points.png");
    }
    if (kasMoveWith(s, [&] { return s.droppedFor(Refused::KasCapturesNothing) != -1; })) {
        s.drag(s.board()[otak::kasCell + 1], s.at(s.droppedFor(Refused::KasCapturesNothing)));
        s.pointerAway();
        s.shoot("refusal-kas-move-captures-nothing.png");
    }
    if (kasMoveWith(s, [&] { return s.droppedFor(Refused::KasBlocked) != -1; })) {
        s.drag(s.board()[otak::kasCell + 1], s.at(s.droppedFor(Refused::KasBlocked)));
        s.pointerAway();
        s.shoot("refusal-kas-move-blocked.png");
    }
    if (kasMoveWith(s, [&] { return s.droppedFor(Refused::KasOffLine) != -1; })) {
        s.drag(s.board()[otak::kasCell + 1], s.at(s.droppedFor(Refused::KasOffLine)));
        s.pointerAway();
        s.shoot("refusal-kas-move-off-its-lines.png");
    }

    // ---- A choice among captures ----
    const auto choice = [&] {
        // Gives the index of the first move that can be finished by more than one capture, or -1
        // when there is none or the stage is not a kas drag.
        const otak::MoveList& list = otak::movesOf(s.board());
        if (!session::isKasDrag(s.board()[otak::stage])) return -1;
        for (int i = 0; i < list.entryCount; ++i) {
            if (otak::countAlternatives(s.board(), i) > 1) return i;
        }
        return -1;
    };
    if (s.reach([&] { return choice() != -1; })) {
        const session::MovePath two = session::movePath(s.board(), otak::movesOf(s.board()).entries[choice()]);
        s.drag(two.start, s.at(two.target));
        int away = -1;
        for (int cell = otak::cellAt(7, 1); cell <= otak::cellAt(11, 11) && away == -1; ++cell) {
            if (session::clickRefusal(s.board(), cell).kind == Refused::NotACapture) away = cell;
        }
        // Triggered once to show the possible moves for this picture and again right after it, so
        // the refusal that follows is pictured without them.
        form.GerakBolehMenu->action()->trigger();
        s.shoot("possible-choice.png");
        form.GerakBolehMenu->action()->trigger();
        if (away != -1) {
            s.click(away);
            s.shoot("refusal-choice-not-a-capture.png");
        }
    }

    // ---- Whose turn ----
    s.newGame(0, 0, false);
    // The player's opening hands the turn to the computer, and the press on the next line comes
    // while it is still the computer's turn.
    s.click(otak::cellAt(9, 4));
    s.press(s.at(otak::cellAt(9, 5)));
    s.shoot("refusal-computer-thinking.png");
    s.release(s.at(otak::cellAt(9, 5)));
    (void)QTest::qWaitFor([&] { return !s.probe_.game.computersTurn(); }, 20000);

    // ---- The possible moves ----
    form.GerakBolehMenu->action()->trigger();
    s.newGame(0, 0, false);
    s.pointerAway();
    s.shoot("possible-opening.png");
    s.play(4);
    s.play(2);
    s.shoot("possible-kas-selection.png");
    const session::MovePath piece = session::movePath(s.board(), otak::movesOf(s.board()).entries[0]);
    s.press(s.at(piece.start));
    s.mouse_.moveHeld(s.at(piece.start) + QPoint(0, 12));
    s.shoot("possible-carrying-a-piece.png");
    // Brought back to its own point before the release, so the piece is put down where it was
    // taken up and no move is played.
    s.mouse_.moveHeld(s.at(piece.start));
    s.release(s.at(piece.start));
    // Asks for at least four moves, so the picture has several landings to show.
    if (kasMoveWith(s, [&] { return otak::movesOf(s.board()).entryCount >= 4; })) {
        s.pointerAway();
        s.shoot("possible-kas-move.png");
        const int kas = s.board()[otak::kasCell + 1];
        s.press(s.at(kas));
        s.mouse_.moveHeld(s.at(kas) + QPoint(9, 9));
        s.shoot("possible-carrying-the-kas.png");
        s.mouse_.moveHeld(s.at(kas));
        s.release(s.at(kas));
    }
    // Undoes the trigger at the start of this section, and the new game leaves the caller a fresh
    // opening position.
    form.GerakBolehMenu->action()->trigger();
    s.newGame(0, 0, false);
}
