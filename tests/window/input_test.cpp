// The human's gestures on the board with real mouse events: the hit test, the left button
// only, a piece or the kas put back when released off target, the choices among alternative
// captures played by clicking, and the stages at which the board takes no input at all.
#include <QPlainTextEdit>

#include "tests/window/play_fixture.h"

namespace windowtest {
namespace {

// ---- Hit test ------------------------------------------------------------------------

struct Hit {
    // Decides the cell size in the cases below: points lie 44 pixels apart at 1024 and 40 apart at
    // 571.
    int screenHeight;
    // Pointer position on the board. Negative values are allowed and stand for a pointer off the
    // left or top edge.
    int x, y;
    int cell;  // -1: no hit
};

// Each Hit runs as a test of its own, so one wrong point does not hide the results of the others.
class HitTest : public PlayTest, public ::testing::WithParamInterface<Hit> {};

// Calls PixelToCell directly, without mouse events, and checks everything it stores in the drag
// state on a hit: cell, code, centre and grab offset.
TEST_P(HitTest, FindsThePointWithinFourteenPixels) {
    const Hit hit = GetParam();
    // Set before play starts, so that the board has the cell size the case's coordinates are
    // worked out for.
    plat::setScreenHeightForTesting(hit.screenHeight);
    startPlaying();
    session::DragState d;
    // 99 is neither -1 nor a cell expected in the table, so a call that leaves the field untouched
    // fails on hits and misses alike.
    d.heldCell = 99;
    probe->game.PixelToCell(hit.x, hit.y, d);
    EXPECT_EQ(d.heldCell, hit.cell);
    // A miss has no cell to take a point or a code from, so only heldCell is checked for it.
    if (hit.cell == -1) return;
    const QPoint point = form->CellToPixel(hit.cell);
    EXPECT_EQ(d.heldCode, board()[otak::cells + hit.cell]);
    EXPECT_EQ(QPoint(d.centreX, d.centreY), point);
    // The offset runs from the pointer to the point: a pointer at (58, 44) on cell 17, whose point
    // is (44, 44), gives (-14, 0). Added to a later pointer position it gives the piece's centre.
    EXPECT_EQ(QPoint(d.offsetX, d.offsetY), point - QPoint(hit.x, hit.y)) << "the grab offset";
}

// Cells are numbered row * 16 + column, so 17 is row 1, column 1 and 187 is row 11, column 11. The
// radius is inclusive and measured in a straight line: 14 pixels along one axis still hits, 10
// along both (about 14.14) misses, and 10 by 9 (about 13.5) hits.
INSTANTIATE_TEST_SUITE_P(Points, HitTest,
                         ::testing::Values(Hit{1024, 58, 44, 17},              // 14 pixels right of cell 17's point
                                           Hit{1024, 54, 54, -1},              // sqrt(200) pixels away
                                           Hit{1024, 44, 30, 17},              // 14 pixels above
                                           Hit{1024, 21, 44, -1},              // column 0
                                           Hit{1024, 44, 21, -1},              // row 0
                                           Hit{1024, -30, 44, -1},             // left of the board
                                           Hit{1024, 484 + 10, 484 - 9, 187},  // row 11, column 11
                                           Hit{1024, 484 + 23, 484, -1},       // column 12
                                           Hit{1024, 6 * 44, 6 * 44, 102},     // the blocked centre is a point too
                                           Hit{571, 54, 40, 17},               // 40-pixel cells, same radius
                                           Hit{571, 50, 50, -1}, Hit{571, 440, 426, 187}),
                         [](const ::testing::TestParamInfo<Hit>& info) {
                             const Hit& h = info.param;
                             // Googletest accepts no minus sign in a test name, so -30 is written
                             // "minus30". Height and both coordinates go into the name because
                             // names must be unique within the suite.
                             const auto n = [](int v) {
                                 return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v);
                             };
                             return "Screen" + std::to_string(h.screenHeight) + "At" + n(h.x) + "x" + n(h.y);
                         });

// ---- Dispatch ------------------------------------------------------------------------

class BoardInput : public PlayTest {
protected:
    // The base set-up and startPlaying come first, since the text widget needs the form as its
    // parent. Pointing cikguSays at the widget makes the hand-off visible to these tests.
    void SetUp() override {
        PlayTest::SetUp();
        startPlaying();
        teacherText = new QPlainTextEdit(form.get());
        probe->cikguSays = teacherText;
    }

    // A trace of the hand-off: it empties the teacher's text.
    void writeTeacherText() { teacherText->setPlainText("previous advice"); }
    // A new text widget is empty too, so this means something only if writeTeacherText ran before
    // the gesture under test.
    bool handedOff() const { return teacherText->toPlainText().isEmpty(); }

    // Owned by the form through Qt's parent link; it must not be deleted here.
    QPlainTextEdit* teacherText = nullptr;
};

// Covers the opening, where moving the pointer is enough to designate a move and leaving the
// point's radius takes the designation back.
TEST_F(BoardInput, PointingAtAnOpeningColumnWithNoButtonDesignatesIt) {
    // Cell (7, 1) is the top of the human's column 1.
    const QPoint top = pointOf(otak::cellAt(7, 1));
    hover(top + QPoint(14, 0));
    ASSERT_NE(probe->inGame.selectedMove, -1);
    // In the opening an entry's key is a column number, not a cell: cell (7, 1) is 113, yet the
    // key is 1.
    EXPECT_EQ(otak::movesOf(board()).entries[probe->inGame.selectedMove].key, 1);
    hover(top + QPoint(10, 10));
    EXPECT_EQ(probe->inGame.selectedMove, -1) << "between the points nothing is designated";
    hover(pointOf(otak::cellAt(3, 1)));
    EXPECT_EQ(probe->inGame.selectedMove, -1) << "the computer's half is no move of the human's";
}

// Tries the right button three ways: as a click on a designated column, as a press on a piece that
// could be taken, and in the middle of a left-button drag.
TEST_F(BoardInput, TheRightButtonIsIgnored) {
    // A right click on a designated column makes no move.
    hover(pointOf(otak::cellAt(9, 4)));
    ASSERT_NE(probe->inGame.selectedMove, -1);
    QTest::mouseClick(boardWidget(), Qt::RightButton, Qt::NoModifier, pointOf(otak::cellAt(9, 4)));
    EXPECT_EQ(board()[otak::stage], otak::OpeningFirst);

    ASSERT_TRUE(reach(1, [&] { return at(otak::KasSelectFirst); }));
    // A copy, not a reference, so the key stays the same whatever happens to the board's move list
    // during the gestures.
    const otak::MoveEntry candidate = otak::movesOf(board()).entries[0];
    // A left press empties the cell of a piece it takes, so finding this code there again shows
    // that nothing was lifted.
    const std::int32_t code = board()[otak::cells + candidate.key];
    press(pointOf(candidate.key), Qt::RightButton);
    EXPECT_EQ(probe->inGame.dragged.heldCell, -1) << "a right press holds nothing";
    EXPECT_EQ(board()[otak::cells + candidate.key], code);
    release(pointOf(candidate.key), Qt::RightButton);

    press(pointOf(candidate.key));
    ASSERT_EQ(probe->inGame.dragged.heldCell, candidate.key);
    // The left button is still down here. Neither the right press nor the right release may end or
    // restart the hold; only the left release below does.
    press(pointOf(candidate.key), Qt::RightButton);
    release(pointOf(candidate.key), Qt::RightButton);
    EXPECT_EQ(probe->inGame.dragged.heldCell, candidate.key) << "a right release drops nothing";
    release(pointOf(candidate.key));
    EXPECT_EQ(probe->inGame.dragged.heldCell, -1);
    EXPECT_EQ(board()[otak::cells + candidate.key], code);
}

// Follows one piece from press to release: it leaves its cell, marks captures over the target,
// loses the marks one row off, and returns to its cell with nothing recorded.
TEST_F(BoardInput, APieceReleasedOffTargetGoesBackAndTheTurnIsStillHandedOff) {
    ASSERT_TRUE(reach(1, [&] { return at(otak::KasSelectFirst); }));
    const otak::BoardState before = board();
    const int logBefore = probe->game.record().moveCount;
    // A reference into the live board, so the entries read below are the ones the board holds at
    // that moment.
    const otak::MoveList& list = otak::movesOf(board());
    const int e = list.entryCount - 1;
    const int key = list.entries[e].key;
    // Entries with the same key are alternatives of one piece and stand next to each other, so
    // they occupy the indices first to first + n - 1.
    const int first = firstOfKey(e);
    const int n = otak::countAlternatives(board(), first);
    // The piece is dropped in its own row, at the human's kas column; index + 1 selects side 1,
    // the human.
    const int target = otak::cellAt(otak::rowOf(key), board()[otak::kasColumn + 1]);
    // About 8.6 pixels long, so the press still hits the point. The same grip is added to every
    // later position, which keeps the held piece's centre exactly on the cell aimed at.
    const QPoint grip(5, -7);
    writeTeacherText();

    press(pointOf(key) + grip);
    EXPECT_EQ(probe->inGame.dragged.heldCell, key);
    // The hand carries the kas's code, not the code that was lifted from the cell.
    EXPECT_EQ(probe->inGame.dragged.heldCode, otak::DraggedKasSide1);
    EXPECT_EQ(probe->inGame.selectedMove, first) << "the first entry of the piece";
    EXPECT_EQ(board()[otak::cells + key], otak::Empty) << "the piece is in the hand";

    // Over its own row of the kas column: every alternative's captures are marked.
    moveHeld(pointOf(target) + grip);
    EXPECT_EQ(probe->inGame.dropCell, target);
    EXPECT_EQ(QPoint(probe->inGame.dragged.centreX, probe->inGame.dragged.centreY), pointOf(target))
        << "the piece does not jump";
    for (int k = first; k < first + n; ++k) {
        for (int c = 0; c < list.entries[k].cellCount; ++c) {
            const std::int32_t code = board()[otak::cells + list.entries[k].cells[c]];
            EXPECT_TRUE(code == otak::MarkedOnePoint || code == otak::MarkedTwoPoint) << "alternative " << k;
        }
    }

    // One row off: nothing stays marked, and a release there makes no move.
    const int offRow = otak::rowOf(target) == 7 ? target + 16 : target - 16;
    // The neighbouring row is chosen inside the human's half: from row 7 the pointer goes down to
    // row 8, from any lower row one up.
    moveHeld(pointOf(offRow) + grip);
    EXPECT_EQ(probe->inGame.dropCell, -1);
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        // unmarkedCode leaves a plain code as it is, so equality on every cell proves that no mark
        // is left.
        EXPECT_EQ(board()[otak::cells + cell], otak::unmarkedCode(board()[otak::cells + cell])) << "cell " << cell;
    }
    release(pointOf(offRow) + grip);
    // Compares the whole state, so a leftover mark or a changed counter fails as well as a missing
    // piece.
    EXPECT_EQ(board(), before) << "the piece is back with the code it had";
    EXPECT_EQ(probe->game.record().moveCount, logBefore);
    EXPECT_EQ(probe->inGame.dragged.heldCell, -1);
    EXPECT_EQ(probe->inGame.selectedMove, -1);
    EXPECT_TRUE(handedOff()) << "the hand-off ran all the same";
    EXPECT_EQ(probe->inGame.animPhase, 0) << "the human is still to move";
}

// Presses an empty cell and then a piece that cannot be taken, and carries on with a move and a
// release, which must do nothing when the hand is empty.
TEST_F(BoardInput, APieceThatIsNoCandidateIsNotTaken) {
    ASSERT_TRUE(reach(1, [&] { return at(otak::KasSelectFirst); }));
    const otak::BoardState before = board();
    // The human's own kas column is empty since the opening; the pieces two columns away
    // are no candidates when the kas slides.
    const int column = board()[otak::kasColumn + 1];
    // Three columns off, on the side that stays on the board: column 6 gives 9, column 7 gives 4.
    const int far = otak::cellAt(9, column <= 6 ? column + 3 : column - 3);
    for (int cell : {otak::cellAt(9, column), far}) {
        press(pointOf(cell));
        EXPECT_EQ(probe->inGame.dragged.heldCell, -1) << "cell " << cell;
        moveHeld(pointOf(cell) + QPoint(44, 0));
        release(pointOf(cell) + QPoint(44, 0));
    }
    EXPECT_EQ(board(), before);
}

// Unlike a piece, the held kas does not leave its cell empty; the cell is only marked, and the
// release must remove that mark.
TEST_F(BoardInput, AKasReleasedAwayFromEveryLandingStaysWhereItWas) {
    // A diagonal neighbour of the kas is never a landing.
    int corner = -1;
    // The predicate also stores the corner it finds, so corner belongs to the very position at
    // which reach stops.
    ASSERT_TRUE(reach(1, [&] {
        if (!at(otak::KasMove)) return false;
        const int kas = board()[otak::kasCell + 1];
        // A row is 16 cells, so these four steps are the diagonals. The range check drops those on
        // the border: from cell 23 (row 1, column 7) the first two land in row 0, and 15 gives 38,
        // row 2, column 6.
        for (int step : {-17, -15, 15, 17}) {
            const int cell = kas + step;
            if (otak::rowOf(cell) >= 1 && otak::rowOf(cell) <= 11 && otak::columnOf(cell) >= 1 &&
                otak::columnOf(cell) <= 11) {
                corner = cell;
                return true;
            }
        }
        return false;
    }));
    const otak::BoardState before = board();
    const int kas = board()[otak::kasCell + 1];
    writeTeacherText();

    press(pointOf(kas) + QPoint(-3, 8));
    EXPECT_EQ(probe->inGame.dragged.heldCell, kas);
    EXPECT_EQ(board()[otak::cells + kas], otak::MarkedKasSide1) << "its own cell shows highlighted";
    moveHeld(pointOf(corner) + QPoint(-3, 8));
    EXPECT_EQ(probe->inGame.selectedMove, -1);
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        const std::int32_t code = board()[otak::cells + cell];
        if (cell == kas) continue;
        EXPECT_EQ(code, otak::unmarkedCode(code)) << "only the kas's cell is marked, not cell " << cell;
    }
    release(pointOf(corner) + QPoint(-3, 8));
    // The snapshot was taken before the press, so the kas's cell must be unmarked again to match.
    EXPECT_EQ(board(), before);
    EXPECT_EQ(probe->inGame.dragged.heldCell, -1);
    EXPECT_FALSE(handedOff()) << "no move designated, no hand-off";
}

// ---- Choices among alternative captures ----------------------------------------------

class ChoiceStage : public BoardInput, public ::testing::WithParamInterface<std::int32_t> {};

// Drags to a move with several captures, checks that it stays pending, watches the highlight
// rotate and then rest under the pointer, and clicks one alternative to complete the move.
TEST_P(ChoiceStage, IsPlayedByClickingOneOfTheAlternatives) {
    const std::int32_t dragStage = GetParam();
    int e = -1;
    // The stage is tested first, so entries are searched only at the wanted stage; e keeps the
    // first of the alternatives found.
    ASSERT_TRUE(reach(1, [&] { return at(dragStage) && (e = entryWithAlternatives()) != -1; }));
    const otak::MoveList& list = otak::movesOf(board());
    const int n = otak::countAlternatives(board(), e);
    // Copied because the drag replaces the board's list. Afterwards the list holds just these
    // alternatives, so index k means the same capture in both.
    std::vector<otak::MoveEntry> alternatives(list.entries + e, list.entries + e + n);
    const int side = 1;
    // The key's meaning depends on the stage: in a kas move it is the landing cell, so the drag
    // starts at the kas; in a kas selection it is the piece's cell, so the drag starts there and
    // ends in the kas column.
    const int from = dragStage == otak::KasMove ? board()[otak::kasCell + side] : alternatives[0].key;
    const int to = dragStage == otak::KasMove
                       ? alternatives[0].key
                       : otak::cellAt(otak::rowOf(alternatives[0].key), board()[otak::kasColumn + side]);
    const int capturedBefore = board()[otak::captured + side];
    const int logBefore = probe->game.record().moveCount;

    dragBy(pointOf(from), pointOf(to), QPoint(2, 3));
    // Relies on each choice stage being numbered one above the stage whose drag leads to it.
    ASSERT_EQ(board()[otak::stage], dragStage + 1) << "the move waits for the choice";
    ASSERT_EQ(list.entryCount, n);
    EXPECT_EQ(board()[otak::cells + to], side) << "the kas stands at its place";
    EXPECT_EQ(board()[otak::captured + side], capturedBefore) << "nothing captured yet";
    EXPECT_EQ(probe->game.record().moveCount, logBefore);
    EXPECT_EQ(probe->inGame.animPhase, 0) << "the human still has to choose";

    // Which alternatives show highlighted.
    auto highlighted = [&] {
        // An alternative counts as shown only if all its cells are marked, so one that merely
        // shares a cell with the highlighted run is left out.
        std::vector<int> shown;
        for (int k = 0; k < list.entryCount; ++k) {
            bool all = true;
            for (int c = 0; c < list.entries[k].cellCount; ++c) {
                const std::int32_t code = board()[otak::cells + list.entries[k].cells[c]];
                all = all && (code == otak::MarkedOnePoint || code == otak::MarkedTwoPoint);
            }
            if (all) shown.push_back(k);
        }
        return shown;
    };

    // Pointer away from the board: the heartbeat highlights the alternatives in turn, one
    // step every 300 ms.
    hover(QPoint(2, 2));
    ASSERT_EQ(probe->inGame.selectedMove, -1);
    // Step and time mark are both reset, so the rotation starts from a known state whatever ran
    // before.
    probe->game.setHighlightStep(0);
    probe->inGame.timeMark = playNow;
    step(300);
    EXPECT_EQ(highlighted(), std::vector<int>{0});
    step(100);
    EXPECT_EQ(highlighted(), std::vector<int>{0}) << "not yet the next";
    // The 100 ms above and these 200 make the full 300. The remainder handles short lists: with
    // two alternatives the sequence is 0, 1, 0, with three it is 0, 1, 2.
    step(200);
    EXPECT_EQ(highlighted(), std::vector<int>{1 % n});
    step(300);
    EXPECT_EQ(highlighted(), std::vector<int>{2 % n});

    // Resting on the last: it stays highlighted however long the pointer rests.
    const int chosen = n - 1;
    // The last alternative is aimed at so that the captured run differs from alternative 0, which
    // is checked below to be still on the board.
    const QPoint aim = pointOf(designatingCell(chosen)) + QPoint(-4, 6);
    hover(aim);
    ASSERT_EQ(probe->inGame.selectedMove, chosen);
    for (int k = 0; k < 4; ++k) {
        step(300);
        EXPECT_EQ(highlighted(), std::vector<int>{chosen}) << "step " << k;
    }

    QTest::mouseClick(boardWidget(), Qt::LeftButton, Qt::NoModifier, aim);
    awaitReply();
    for (int c = 0; c < alternatives[chosen].cellCount; ++c) {
        EXPECT_EQ(board()[otak::cells + alternatives[chosen].cells[c]], otak::Empty) << "the chosen run is captured";
    }
    for (int c = 0; c < alternatives[0].cellCount; ++c) {
        EXPECT_TRUE(otak::isPiece(board()[otak::cells + alternatives[0].cells[c]])) << "another stays";
    }
    // Drag and choice together make a single recorded move; the drag alone had added none.
    EXPECT_EQ(probe->game.record().moveCount, logBefore + 1);
    EXPECT_EQ(board()[otak::sideToMove], 0);
    EXPECT_EQ(probe->inGame.selectedMove, -1);
    // The capture may end the game, in which case no computer move follows.
    EXPECT_TRUE(probe->inGame.animPhase == 1 || board()[otak::stage] == otak::Scored) << "the computer's turn";
    EXPECT_EQ(unsoundness(board()), "");
}

INSTANTIATE_TEST_SUITE_P(KasSelectionAndKasMove, ChoiceStage, ::testing::Values(otak::KasSelectFirst, otak::KasMove),
                         [](const ::testing::TestParamInfo<std::int32_t>& info) {
                             return std::string(info.param == otak::KasMove ? "KasMove" : "KasSelection");
                         });

// Settles which entry wins when the pointer is on a cell that two captures have in common.
TEST_F(BoardInput, ACellInSeveralEntriesDesignatesTheLastOfThem) {
    ASSERT_TRUE(reach(1, [&] { return at(otak::KasMove); }));
    // A choice list made by hand: the second entry shares its cell with the first.
    otak::MoveList& list = otak::movesOf(board());
    const int shared = otak::cellAt(9, 2);
    list.entryCount = 2;
    list.entries[0] = otak::MoveEntry{30, 3, {otak::cellAt(8, 2), shared, otak::cellAt(10, 2)}, 0};
    list.entries[1] = otak::MoveEntry{30, 1, {shared}, 1};
    board()[otak::stage] = otak::KasMoveChoice;
    hover(pointOf(shared));
    EXPECT_EQ(probe->inGame.selectedMove, 1);
    hover(pointOf(otak::cellAt(8, 2)));
    EXPECT_EQ(probe->inGame.selectedMove, 0);
}

// ---- Stages without input ------------------------------------------------------------

class EndedGame : public BoardInput, public ::testing::WithParamInterface<std::int32_t> {};

// Starts from a real kas move, with a kas and a move list in place, and changes only the stage.
// Input must therefore be refused because of the stage, not for want of something to take.
TEST_P(EndedGame, IgnoresEveryMouseEvent) {
    ASSERT_TRUE(reach(1, [&] { return at(otak::KasMove); }));
    board()[otak::stage] = GetParam();
    probe->inGame.selectedMove = -1;
    probe->inGame.dragged.heldCell = -1;
    const otak::BoardState before = board();
    const int kas = board()[otak::kasCell + 1];
    // The kas, a cell in the human's half, one in the computer's half, and a spot too far from any
    // point to hit.
    const QPoint points[] = {pointOf(kas), pointOf(otak::cellAt(9, 3)), pointOf(otak::cellAt(2, 2)), QPoint(1, 1)};

    for (QPoint p : points) {
        hover(p);
        press(p);
        moveHeld(p + QPoint(44, 0));
        release(p + QPoint(44, 0));
        QTest::mouseClick(boardWidget(), Qt::LeftButton, Qt::NoModifier, p);
        // The program's own calls are ignored as well.
        form->BoardDisplayMouseDown(nullptr, Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
        form->BoardDisplayMouseMove(nullptr, Qt::NoModifier, p.x() + 44, p.y());
        form->BoardDisplayMouseUp(nullptr, Qt::LeftButton, Qt::NoModifier, p.x() + 44, p.y());
        form->BoardDisplayClick(nullptr);
    }
    EXPECT_EQ(board(), before);
    EXPECT_EQ(probe->inGame.selectedMove, -1);
    EXPECT_EQ(probe->inGame.dragged.heldCell, -1);
}

INSTANTIATE_TEST_SUITE_P(GameOverAndScored, EndedGame, ::testing::Values(otak::GameOver, otak::Scored),
                         [](const ::testing::TestParamInfo<std::int32_t>& info) {
                             return std::string(info.param == otak::GameOver ? "GameOver" : "Scored");
                         });

// Leaves out the press, which ends the program at such a stage and has its own death test below.
TEST_F(BoardInput, AnUnknownStageIgnoresAllButThePress) {
    board()[otak::stage] = 42;
    const otak::BoardState before = board();
    const QPoint p = pointOf(otak::cellAt(9, 3));
    hover(p);
    form->BoardDisplayMouseMove(nullptr, Qt::NoModifier, p.x(), p.y());
    form->BoardDisplayMouseUp(nullptr, Qt::LeftButton, Qt::NoModifier, p.x(), p.y());
    form->BoardDisplayClick(nullptr);
    EXPECT_EQ(board(), before);
    EXPECT_EQ(probe->inGame.selectedMove, -1);
}

using BoardInputDeathTest = BoardInput;

// EXPECT_EXIT runs the block in a child process and matches the child's standard error. The hook
// therefore prints the box's text there, and being set inside the block it does not affect the
// other tests.
TEST_F(BoardInputDeathTest, APressAtAnUnknownStageIsFatal) {
    board()[otak::stage] = 42;
    EXPECT_EXIT(
        {
            plat::setBoxHook(
                [](plat::BoxKind, const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
            press(pointOf(otak::cellAt(9, 3)));
        },
        ::testing::ExitedWithCode(3), "I am dead! No such stage:42");
}

}  // namespace
}  // namespace windowtest
