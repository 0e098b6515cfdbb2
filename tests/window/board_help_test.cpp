// The board's help on the real window at the screen's own pixels, at ratios 1 and 2 (the
// screens of hidpi_main.cpp): the cue of a refused gesture, made by the mouse and by the keys,
// drawn through the board view's own repaint where the refused point is and nowhere else, and
// gone a moment later; and with "Show Possible Moves" ticked, over a whole game, exactly the
// entries the engine lists at each stage lit (the pieces that may be taken up, the columns,
// the captures to choose among, the landings of what is carried), every one of them drawn.
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "session/handoff.h"
#include "session/refusal.h"
#include "session/stages.h"
#include "tests/window/play_fixture.h"
#include "window/movehelp.h"

namespace windowtest {
namespace {

bool moveToRatio(QWidget& window, qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() != ratio) continue;
        window.move(screen->geometry().topLeft() + QPoint(40, 40));
        const bool moved = QTest::qWaitFor([&] { return window.devicePixelRatioF() == ratio; }, 2000);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return moved;
    }
    return false;
}

// Pixels whose colours differ within `area` (all of the pictures when empty).
int differing(const QImage& a, const QImage& b, QRect area = QRect()) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) return -1;
    area = area.isNull() ? x.rect() : area.intersected(x.rect());
    int count = 0;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        for (int column = area.left(); column <= area.right(); ++column) {
            count += ((x.pixel(column, row) ^ y.pixel(column, row)) & 0xffffff) != 0;
        }
    }
    return count;
}

std::string cellsText(const std::set<int>& cells) {
    std::ostringstream out;
    for (int cell : cells) out << otak::rowOf(cell) << "," << otak::columnOf(cell) << " ";
    return out.str();
}

struct Ratio {
    const char* name;
    qreal ratio;
};

void PrintTo(const Ratio& r, std::ostream* out) { *out << r.name; }

class BoardHelp : public PlayTest, public ::testing::WithParamInterface<Ratio> {
protected:
    qreal ratio() const { return GetParam().ratio; }

    void startAtRatio() {
        startPlaying();
        ASSERT_TRUE(moveToRatio(*form, ratio())) << "no screen of ratio " << ratio();
        form->BoardDisplayPaint(nullptr);
    }

    // The board drawn from scratch at the ratio of the last paint, with `marks` over it and the
    // piece in the hand on top: what the board view's incremental paint must have left.
    QImage fullRedraw(const BoardMarks& marks) {
        QImage picture = probe->boardView.sprites().background().copy();
        const int step = probe->game.highlightStep();
        for (int cell = 0; cell < otak::kCellCount; ++cell) {
            const QPoint c = form->CellToPixel(cell);
            probe->boardView.drawCellSprite(picture, board()[otak::cells + cell], c.x(), c.y(), true, step);
        }
        probe->boardView.drawMarks(picture, probe->game, marks, QRegion(picture.rect()));
        const session::DragState& hand = probe->game.dragged();
        if (hand.heldCell != -1) {
            probe->boardView.drawCellSprite(picture, hand.heldCode, hand.centreX, hand.centreY, false, step);
        }
        return picture;
    }

    // The screen's pixels around the point of `cell`.
    QRect around(int cell) const {
        const QPoint c = form->CellToPixel(cell);
        const int r = 16;
        return QRect(int(std::floor((c.x() - r) * ratio())), int(std::floor((c.y() - r) * ratio())),
                     int(std::ceil(2 * r * ratio())) + 1, int(std::ceil(2 * r * ratio())) + 1);
    }

    // What the board shows against the board drawn from scratch with `with`, and against the
    // same without the marks of `kinds`: the difference is exactly round `cells`.
    void expectLit(const BoardMarks& with, std::initializer_list<MarkKind> kinds, const std::set<int>& cells,
                   const std::string& when) {
        EXPECT_EQ(probe->frontBitmap.devicePixelRatio(), ratio()) << when;
        const QImage want = fullRedraw(with);
        EXPECT_EQ(differing(probe->frontBitmap, want), 0) << "frontBitmap, " << when;
        EXPECT_EQ(differing(form->BoardDisplay->surface(), want), 0) << "the display's surface, " << when;
        BoardMarks without;
        for (const BoardMark& mark : with) {
            if (std::find(kinds.begin(), kinds.end(), mark.kind) != kinds.end()) continue;
            if (mark.to >= 0) {
                without.addPath(mark.cell, mark.to, mark.kind);
            } else {
                without.add(mark.cell, mark.kind);
            }
        }
        const QImage plain = fullRedraw(without);
        for (int row = 1; row <= 11; ++row) {
            for (int column = 1; column <= 11; ++column) {
                const int cell = otak::cellAt(row, column);
                const int drawn = differing(want, plain, around(cell));
                if (cells.count(cell)) {
                    EXPECT_GT(drawn, 0) << "nothing drawn at " << row << "," << column << ", " << when;
                } else {
                    EXPECT_EQ(drawn, 0) << "drawn at " << row << "," << column << ", " << when;
                }
            }
        }
    }

    // The cells of the marks of `kinds` the board shows now.
    std::set<int> markedCells(const BoardMarks& marks, std::initializer_list<MarkKind> kinds) {
        std::set<int> cells;
        for (const BoardMark& mark : marks) {
            if (std::find(kinds.begin(), kinds.end(), mark.kind) != kinds.end()) cells.insert(mark.cell);
        }
        return cells;
    }

    void key(Qt::Key k) { QTest::keyClick(form->BoardDisplay, k); }
    void cursorTo(int cell) {
        for (int guard = 0; probe->game.cursorCell() != cell && guard < 30; ++guard) {
            const int c = probe->game.cursorCell();
            key(otak::columnOf(c) < otak::columnOf(cell)   ? Qt::Key_Right
                : otak::columnOf(c) > otak::columnOf(cell) ? Qt::Key_Left
                : otak::rowOf(c) < otak::rowOf(cell)       ? Qt::Key_Down
                                                           : Qt::Key_Up);
        }
        ASSERT_EQ(probe->game.cursorCell(), cell);
    }
};

// ---- The cue --------------------------------------------------------------------------------

TEST_P(BoardHelp, TheCueOfARefusalShowsWhereItWasRefusedAndGoesAMomentLater) {
    startAtRatio();
    ASSERT_TRUE(reach(1, [&] { return at(otak::KasSelectFirst); }));
    form->BoardDisplayPaint(nullptr);
    const int refused = otak::cellAt(6, 1);  // the middle row's piece: nobody's
    for (const bool keys : {false, true}) {
        const std::string way = keys ? "by keys" : "by mouse";
        if (keys) {
            cursorTo(refused);
            key(Qt::Key_Return);
        } else {
            press(pointOf(refused));
        }
        ASSERT_EQ(probe->game.refusal().kind, session::Refused::NotYourPiece) << way;
        const BoardMarks shown = shownMarks(probe->game, false);
        EXPECT_EQ(markedCells(shown, {MarkKind::Refused}), std::set<int>{refused}) << way;
        expectLit(shown, {MarkKind::Refused}, {refused}, "the cue " + way);

        // The heartbeat runs on; a second after its first step the cue is gone, and the board
        // shows again what lay under it.
        step(50);
        step(session::kRefusalCueMs - 100);
        EXPECT_EQ(probe->game.refusalCue(), refused) << "still there " << way;
        step(100);
        EXPECT_EQ(probe->game.refusalCue(), -1) << way;
        const BoardMarks after = shownMarks(probe->game, false);
        EXPECT_TRUE(markedCells(after, {MarkKind::Refused}).empty());
        EXPECT_EQ(differing(probe->frontBitmap, fullRedraw(after)), 0) << "the cue gone " << way;
        if (!keys) release(pointOf(refused));
    }
}

// ---- The possible moves ---------------------------------------------------------------------

// The cells the engine's list offers the player now: the points of the columns or captures, the
// pieces that may be taken up or the kas, and while something is carried its landings.
std::set<int> listed(const otak::BoardState& position, int held) {
    std::set<int> cells;
    const otak::MoveList& list = otak::movesOf(position);
    const std::int32_t stage = position[otak::stage];
    const int side = position[otak::sideToMove];
    for (int i = 0; i < list.entryCount; ++i) {
        const otak::MoveEntry& entry = list.entries[i];
        if (session::isOpening(stage) || session::isChoice(stage)) {
            cells.insert(entry.cells, entry.cells + entry.cellCount);
        } else if (held == -1) {
            cells.insert(session::isKasSelection(stage) ? entry.key : position[otak::kasCell + side]);
        } else if (session::isKasSelection(stage)) {
            if (entry.key == held) cells.insert(session::movePath(position, entry).target);
        } else {
            cells.insert(entry.key);
        }
    }
    return cells;
}

TEST_P(BoardHelp, ShowPossibleMovesLightsExactlyTheListedMovesAtEveryStageOfAGame) {
    startAtRatio();
    ASSERT_FALSE(probe->boardView.possibleMovesShown()) << "off until ticked";
    form->GerakBolehMenu->action()->trigger();
    ASSERT_TRUE(form->GerakBolehMenu->checked());
    const auto lit = {MarkKind::PossibleMove, MarkKind::PossibleLanding};
    std::mt19937 rng(9);
    std::set<std::int32_t> stages;
    bool carried[2] = {false, false};
    for (int moves = 0; board()[otak::stage] != otak::Scored && moves < 120 && !HasFailure(); ++moves) {
        ASSERT_EQ(board()[otak::sideToMove], 1);
        const std::int32_t stage = board()[otak::stage];
        stages.insert(stage);
        const std::string when = "stage " + std::to_string(stage) + ", move " + std::to_string(moves);
        BoardMarks marks = shownMarks(probe->game, true);
        EXPECT_EQ(cellsText(markedCells(marks, lit)), cellsText(listed(board(), -1))) << when;
        expectLit(marks, lit, listed(board(), -1), when);

        // Carried, the landings light instead; put back, the pieces again.
        const otak::MoveList& list = otak::movesOf(board());
        const int e = std::uniform_int_distribution<int>(0, list.entryCount - 1)(rng);
        if (session::isKasDrag(stage)) {
            const session::MovePath path = session::movePath(board(), list.entries[e]);
            press(pointOf(path.start));
            moveHeld(pointOf(path.start) + QPoint(3, 9));
            ASSERT_TRUE(probe->game.playerHolds()) << when;
            carried[stage == otak::KasMove] = true;
            marks = shownMarks(probe->game, true);
            const std::set<int> landings = listed(board(), path.start);
            EXPECT_EQ(cellsText(markedCells(marks, lit)), cellsText(landings)) << "carried, " << when;
            expectLit(marks, lit, landings, "carried, " + when);
            moveHeld(pointOf(path.start));
            release(pointOf(path.start));
        }
        playHumanMove(e);
        if (board()[otak::stage] == otak::Scored) break;
        // While the computer thinks and moves, nothing is offered.
        EXPECT_TRUE(markedCells(shownMarks(probe->game, true), lit).empty()) << "the computer's turn";
        playOutAnimation();
    }
    EXPECT_TRUE(stages.count(otak::OpeningFirst) && stages.count(otak::KasSelectFirst) && stages.count(otak::KasMove));
    EXPECT_TRUE(carried[0] && carried[1]) << "a piece and the kas carried";

    // Unticked, the board shows no more of them.
    form->GerakBolehMenu->action()->trigger();
    EXPECT_FALSE(probe->boardView.possibleMovesShown());
}

// A choice among captures after a move of two runs: every point of every capture lit.
TEST_P(BoardHelp, ShowPossibleMovesLightsEveryCaptureToChooseAmong) {
    startAtRatio();
    form->GerakBolehMenu->action()->trigger();
    ASSERT_TRUE(reach(1, [&] { return session::isKasDrag(board()[otak::stage]) && entryWithAlternatives() != -1; }));
    const session::MovePath path = session::movePath(board(), otak::movesOf(board()).entries[entryWithAlternatives()]);
    form->BoardDisplayPaint(nullptr);
    dragBy(pointOf(path.start), pointOf(path.target), QPoint(0, 0));
    ASSERT_TRUE(session::isChoice(board()[otak::stage]));
    const auto lit = {MarkKind::PossibleMove, MarkKind::PossibleLanding};
    const BoardMarks marks = shownMarks(probe->game, true);
    EXPECT_EQ(cellsText(markedCells(marks, lit)), cellsText(listed(board(), -1)));
    EXPECT_GT(otak::movesOf(board()).entryCount, 1);
    expectLit(marks, lit, listed(board(), -1), "a choice");
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardHelp, ::testing::Values(Ratio{"Ratio1", 1}, Ratio{"Ratio2", 2}),
                         [](const ::testing::TestParamInfo<Ratio>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace windowtest
