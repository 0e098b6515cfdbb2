// The board painter on the real window: only cells whose code changed are redrawn (seen by
// marks left in boardBitmap, which a redraw wipes out), highlighted empty cells every time
// with the guide frame of the timer's counter, the dragged piece on the front picture only,
// the pattern icon's squares and the board's lines.
#include <QPainter>

#include "render/diagram.h"
#include "render/sprites.h"
#include "tests/window/window_fixture.h"

namespace windowtest {
namespace {

// Fully opaque, so that the value read back with pixel() from an opaque picture compares equal. A
// cell counts as redrawn when its centre holds any other value, so the drawing itself must not
// leave this exact colour there.
constexpr QRgb kMark = 0xff010203;

class Painter : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start();
        // The cells' painter alone: the numbers over the frame have tests of their own
        // (board_numbers_test.cpp).
        form->NomborMenu->click();
        ASSERT_FALSE(probe->boardView.numbersShown());
        form->BoardDisplayPaint(nullptr);  // settled: nothing left to redraw
    }

    QPoint centre(int cell) const { return form->CellToPixel(cell); }

    // Cell numbers also run over places outside the 11 by 11 playing area. This filter leaves 121
    // cells, the count the theme test expects.
    static bool playing(int cell) {
        const int row = otak::rowOf(cell), column = otak::columnOf(cell);
        return row >= 1 && row <= 11 && column >= 1 && column <= 11;
    }

    // A mark at the centre of every playing cell: a cell that is redrawn loses its mark.
    void markEveryCell() {
        // The marks go straight into the picture and leave the board codes alone, so setting them
        // gives the painter no reason to redraw.
        for (int cell = 0; cell < otak::kCellCount; ++cell) {
            if (playing(cell)) probe->boardBitmap.setPixel(centre(cell), kMark);
        }
    }

    // The list comes out in ascending cell order. Reading does not restore wiped marks, so
    // markEveryCell must run again before the next paint is judged.
    std::vector<int> redrawnCells() const {
        std::vector<int> redrawn;
        for (int cell = 0; cell < otak::kCellCount; ++cell) {
            if (playing(cell) && probe->boardBitmap.pixel(centre(cell)) != kMark) redrawn.push_back(cell);
        }
        return redrawn;
    }

    // A square of 29 pixels with p in the middle, 14 on each side: for (100, 90) it covers x 86 to
    // 114 and y 76 to 104.
    static QImage around(const QImage& image, QPoint p) { return image.copy(p.x() - 14, p.y() - 14, 29, 29); }
};

TEST_F(Painter, OnlyCellsWhoseCodeChangedAreRedrawn) {
    markEveryCell();
    form->BoardDisplayPaint(nullptr);
    EXPECT_TRUE(redrawnCells().empty()) << "no change, no redraw";

    const int cell = otak::cellAt(1, 1);
    ASSERT_TRUE(otak::isPiece(board()[otak::cells + cell]));
    board()[otak::cells + cell] = otak::Empty;
    form->BoardDisplayPaint(nullptr);
    EXPECT_EQ(redrawnCells(), std::vector<int>{cell});
    // An emptied cell shows the board picture again, with no trace of the piece.
    EXPECT_EQ(around(probe->boardBitmap, centre(cell)), around(probe->spriteSheet.backgroundBitmap(), centre(cell)));
    // What the screen shows is the front picture, the board with its marks.
    EXPECT_EQ(probe->frontBitmap, probe->boardBitmap);
    EXPECT_EQ(form->BoardDisplay->surface(), probe->frontBitmap);
}

TEST_F(Painter, HighlightedEmptyCellsAreRedrawnOnEveryPaint) {
    const int cell = otak::cellAt(3, 4);
    board()[otak::cells + cell] = otak::MarkedEmpty;
    // This paint takes in the change of code. The redraws counted in the loop are then due to the
    // highlight alone.
    form->BoardDisplayPaint(nullptr);
    for (int paint = 0; paint < 3; ++paint) {
        markEveryCell();
        form->BoardDisplayPaint(nullptr);
        EXPECT_EQ(redrawnCells(), std::vector<int>{cell}) << "paint " << paint;
    }
}

TEST_F(Painter, GuideFramesFollowTheTimersCounter) {
    const int cell = otak::cellAt(2, 2);
    board()[otak::cells + cell] = otak::MarkedEmpty;
    const QPoint p = centre(cell);
    auto expected = [&](int frame) {
        QImage picture = probe->spriteSheet.backgroundBitmap().copy();
        render::drawGuideFrame(picture, form->guideImage, frame, p.x(), p.y());
        return around(picture, p);
    };
    ASSERT_NE(expected(0), expected(1));
    ASSERT_NE(expected(1), expected(2));
    const int frames[] = {2, 1, 0, 0, 2, 1, 0, 0};
    for (int tag = 0; tag < 8; ++tag) {
        probe->game.setHighlightStep(tag);
        form->BoardDisplayPaint(nullptr);
        EXPECT_EQ(around(probe->boardBitmap, p), expected(frames[tag])) << "counter " << tag;
    }
}

TEST_F(Painter, TheDraggedPieceIsOnTheFrontPictureOnlyAndGoesWithoutARedraw) {
    const QImage boardBefore = probe->boardBitmap.copy();
    probe->inGame.dragged.heldCell = otak::cellAt(1, 1);
    probe->inGame.dragged.heldCode = otak::DraggedKasSide1;
    probe->inGame.dragged.centreX = 100;
    probe->inGame.dragged.centreY = 90;
    form->BoardDisplayPaint(nullptr);
    EXPECT_EQ(probe->boardBitmap, boardBefore) << "dragging never touches boardBitmap";
    EXPECT_NE(around(probe->frontBitmap, QPoint(100, 90)), around(boardBefore, QPoint(100, 90)));
    EXPECT_EQ(form->BoardDisplay->surface(), probe->frontBitmap);

    markEveryCell();
    // -1 means that nothing is held. The marks were set after the last paint, so the front picture
    // can equal boardBitmap below only if this paint brings them over too.
    probe->inGame.dragged.heldCell = -1;
    form->BoardDisplayPaint(nullptr);
    EXPECT_TRUE(redrawnCells().empty());
    EXPECT_EQ(probe->frontBitmap, probe->boardBitmap) << "the piece is gone from the screen";
    EXPECT_EQ(form->BoardDisplay->surface(), probe->boardBitmap);
}

TEST_F(Painter, AThemeChangeRedrawsEveryCellOnce) {
    markEveryCell();
    // The test makes no paint call of its own before counting, so the menu handler must have
    // repainted by the time trigger() returns.
    form->BoardTheme->item(0)->action()->trigger();
    EXPECT_EQ(redrawnCells().size(), 121u);
    EXPECT_FALSE(probe->fullRedraw);
    markEveryCell();
    form->BoardDisplayPaint(nullptr);
    EXPECT_TRUE(redrawnCells().empty());
}

TEST_F(Painter, NothingIsDrawnWithoutAGameOrForCodesWithoutAPicture) {
    markEveryCell();
    probe->inGame.started = false;
    probe->boardView.invalidate();
    form->BoardDisplayPaint(nullptr);
    form->patternIconPaint(nullptr);
    probe->inGame.started = true;
    EXPECT_TRUE(redrawnCells().empty());

    QImage target(60, 60, QImage::Format_RGB32);
    target.fill(kMark);
    for (int code : {-1, 10, int(otak::Blocked), 13, 99, 101}) {
        probe->boardView.drawCellSprite(target, code, 30, 30, true, 0);
    }
    QImage untouched(60, 60, QImage::Format_RGB32);
    untouched.fill(kMark);
    EXPECT_EQ(target, untouched);
}

TEST_F(Painter, PatternIconShowsOnePointPiecesAsBlackSquares) {
    for (int pattern : {0, 7}) {
        probe->inGame.corakIndex = pattern;
        form->StartGame(false);
        const QImage icon = form->patternIcon->surface();
        ASSERT_EQ(icon.size(), QSize(33, 33));
        const QRgb panel = form->modePanel->palette().color(QPalette::Window).rgb();
        for (int row = 1; row <= 11; ++row) {
            for (int column = 1; column <= 11; ++column) {
                const std::int32_t code = board()[otak::cells + otak::cellAt(row, column)];
                // The centre cell takes the panel's colour and so blends into it. Elsewhere only
                // one-point pieces are black; any other code, empty or piece, is white.
                const QRgb want = (row == 6 && column == 6) ? panel
                                  : code == otak::OnePoint  ? qRgb(0, 0, 0)
                                                            : qRgb(255, 255, 255);
                for (int dy = 0; dy < 3; ++dy) {
                    for (int dx = 0; dx < 3; ++dx) {
                        // Each cell is a block of 3 by 3 pixels, which gives the 33 by 33 icon:
                        // row 2, column 5 covers x 12 to 14 and y 3 to 5.
                        ASSERT_EQ(icon.pixel(3 * (column - 1) + dx, 3 * (row - 1) + dy), want)
                            << "pattern " << pattern << " row " << row << " column " << column;
                    }
                }
            }
        }
    }
}

TEST_F(Painter, BoardLinesBreakAroundTheCentre) {
    const int s = probe->inGame.cellSize;
    // The lines span ten cells, from s to 11 * s, with a margin of one cell on every side.
    QImage picture(12 * s + 1, 12 * s + 1, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        render::drawBoardLines(painter, s);
    }
    // Coordinates are in cells from the top left crossing. With s = 40, (2.5, 5) reads pixel (140,
    // 240).
    auto black = [&](double u, double v) { return picture.pixel(int(s + u * s), int(s + v * s)) == qRgb(0, 0, 0); };
    EXPECT_TRUE(black(0.5, 0));   // top row
    EXPECT_TRUE(black(10, 9.5));  // right column
    EXPECT_TRUE(black(2.5, 5));   // middle row, left part
    EXPECT_TRUE(black(5, 8.5));   // middle column, lower part
    EXPECT_TRUE(black(4, 5));     // the break's ends
    EXPECT_TRUE(black(6, 5));
    EXPECT_FALSE(black(4.5, 5));  // the break around the centre
    EXPECT_FALSE(black(5.5, 5));
    EXPECT_FALSE(black(5, 4.5));
    EXPECT_FALSE(black(5, 5));
    EXPECT_TRUE(black(2, 2));  // diagonals
    EXPECT_TRUE(black(8, 2));
    EXPECT_TRUE(black(2, 8));
    EXPECT_TRUE(black(9, 9));
    EXPECT_FALSE(black(4.5, 4.5));   // broken too
    EXPECT_FALSE(black(0.5, 0.25));  // between lines
    EXPECT_EQ(picture.pixel(s / 2, s / 2), qRgb(255, 255, 255)) << "nothing in the margin";
}

}  // namespace
}  // namespace windowtest
