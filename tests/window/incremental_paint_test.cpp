// The board painted by its changes alone: after every mouse event and every heartbeat of whole
// games, boardBitmap, frontBitmap, the display's surface and what the screen shows are, pixel
// for pixel, the board drawn from scratch on fresh pictures; the screen is asked to repaint
// only the squares that changed (the redrawn cells, the dragged piece's old and new places);
// and a dragged piece leaves no trace where it was.
#include <QBackingStore>
#include <QPaintEvent>

#include <functional>
#include <sstream>

#include "tests/window/play_fixture.h"
#include "render/sprites.h"

namespace windowtest {
namespace {

// The regions of the board display's paint events.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget* board) : board_(board) { board_->installEventFilter(this); }
    ~PaintSpy() override { board_->removeEventFilter(this); }

    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == board_ && event->type() == QEvent::Paint) {
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        }
        return false;
    }

private:
    QWidget* board_;
};

// "" when the picture `got` holds `want` at `origin`, else how they differ. Colours only: the
// screen's picture may carry an alpha channel.
std::string difference(const QImage& got, const QImage& want, QPoint origin = QPoint(0, 0)) {
    const QRect area(origin, want.size());
    if (!got.rect().contains(area) || (origin.isNull() && got.size() != want.size())) {
        std::ostringstream out;
        out << "a picture of " << got.width() << "x" << got.height() << " for " << want.width() << "x" << want.height()
            << " at (" << origin.x() << ", " << origin.y() << ")";
        return out.str();
    }
    const bool direct = got.depth() == 32 && !got.hasAlphaChannel();
    const QImage a = direct ? got : got.copy(area).convertToFormat(QImage::Format_RGB32);
    const QPoint at = direct ? origin : QPoint(0, 0);
    const QImage b = want.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    QPoint first;
    for (int y = 0; y < b.height(); ++y) {
        const QRgb* g = reinterpret_cast<const QRgb*>(a.constScanLine(at.y() + y)) + at.x();
        const QRgb* w = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < b.width(); ++x) {
            if (((g[x] ^ w[x]) & 0xffffff) == 0) continue;
            if (differing++ == 0) first = QPoint(x, y);
        }
    }
    if (differing == 0) return "";
    std::ostringstream out;
    out << differing << " pixels differ, the first at (" << first.x() << ", " << first.y() << ")";
    return out.str();
}

// A region as its rectangles, "(x, y, width x height)" each, in the order Qt keeps them.
std::string rectangles(const QRegion& region) {
    std::ostringstream out;
    for (const QRect& r : region) out << "(" << r.x() << ", " << r.y() << ", " << r.width() << "x" << r.height() << ")";
    return out.str();
}

class IncrementalPaint : public PlayTest {
protected:
    struct Pictures {
        QImage board, front;
    };

    // The board drawn from scratch on fresh pictures: every cell's sprite on a copy of the
    // background, and the marks over the board (the last move, a hint, the cursor) and the
    // dragged piece on a copy of that.
    Pictures fullRedraw() {
        Pictures p{probe->spriteSheet.backgroundBitmap().copy(), QImage()};
        const int step = probe->game.highlightStep();
        for (int cell = 0; cell < otak::kCellCount; ++cell) {
            const QPoint c = form->CellToPixel(cell);
            probe->boardView.drawCellSprite(p.board, board()[otak::cells + cell], c.x(), c.y(), true, step);
        }
        p.front = p.board.copy();
        probe->boardView.drawMarks(p.front, probe->game, marksOf(probe->game), QRegion(p.front.rect()));
        const session::DragState& hand = probe->game.dragged();
        if (hand.heldCell != -1) {
            probe->boardView.drawCellSprite(p.front, hand.heldCode, hand.centreX, hand.centreY, false, step);
        }
        return p;
    }

    // What the screen shows: the window's picture in which the widgets paint (the pixels a
    // grab of the window copies out), once the repaints asked for have been made; and where
    // in it the board lies.
    const QImage& screen() {
        QCoreApplication::sendPostedEvents(form.get(), QEvent::UpdateRequest);
        QPaintDevice* device = form->backingStore() ? form->backingStore()->paintDevice() : nullptr;
        static const QImage none;
        return device && device->devType() == QInternal::Image ? *static_cast<QImage*>(device) : none;
    }
    QPoint boardOnScreen() const { return form->BoardDisplay->mapTo(form.get(), QPoint(0, 0)); }

    // Every picture of the board against the board drawn from scratch.
    void expectAsFullRedraw(const std::string& when) {
        const Pictures want = fullRedraw();
        EXPECT_EQ(difference(probe->boardBitmap, want.board), "") << "boardBitmap, " << when;
        EXPECT_EQ(difference(probe->frontBitmap, want.front), "") << "frontBitmap, " << when;
        EXPECT_EQ(difference(form->BoardDisplay->surface(), want.front), "") << "the display's surface, " << when;
        EXPECT_EQ(difference(screen(), want.front, boardOnScreen()), "") << "the screen, " << when;
    }

    // The square of the board under a sprite centred at `p`.
    QRect square(QPoint p) const {
        return QRect(p.x() - 14, p.y() - 14, render::kSpriteSize, render::kSpriteSize)
            .intersected(probe->boardBitmap.rect());
    }

    // Paints and makes the repaints asked for; returns what the board display repainted.
    QRegion paintAndRepaint() {
        PaintSpy spy(form->BoardDisplay);
        form->BoardDisplayPaint(nullptr);
        QCoreApplication::sendPostedEvents(form.get(), QEvent::UpdateRequest);
        QRegion repainted;
        for (const QRegion& r : spy.regions) repainted += r;
        return repainted;
    }
};

// ---- Whole games -----------------------------------------------------------------------

struct Game {
    const char* name;
    int seed;
    bool computerFirst;
    bool themeChangeMidway;  // a full redraw halfway, then changes again
};

void PrintTo(const Game& game, std::ostream* out) { *out << game.name; }

// The fixture's calendar runs on from test to test; this one starts again with every game, so
// that each game is the same whichever tests ran before it in the process.
std::int64_t gameSeconds = 0;
std::int64_t gameCalendar() { return ++gameSeconds; }

class WholeGames : public IncrementalPaint, public ::testing::WithParamInterface<Game> {};

// The mouse handlers do not paint; the heartbeat does, at every step while a piece is held or a
// highlight moves, and the hand-off after a move. So a heartbeat follows every mouse event, as
// the 50 ms timer does between the events of a person's gesture, and the pictures are checked
// after every paint: each one paints the changes since the one before, whatever they were.
// A paint is told by the board view's count of them.
TEST_P(WholeGames, ShowAFullRedrawAfterEveryPaint) {
    const Game game = GetParam();
    gameSeconds = 1700000000;
    otak::setCalendarSource(&gameCalendar);
    startPlaying();
    form->Cakoi->action()->trigger();
    expectAsFullRedraw("the start");

    int checks = 0, heldChecks = 0;
    std::string last = "the start";
    int paints = probe->boardView.paints();
    afterEachEvent = [&](bool heartbeat) {
        if (!heartbeat) {
            bool done = true;
            form->AppIdle(nullptr, done);
        }
        // No paint; or the first difference tells.
        if (probe->boardView.paints() == paints || HasFailure()) return;
        ++checks;
        heldChecks += probe->inGame.dragged.heldCell != -1;
        std::ostringstream when;
        when << "paint " << checks << ", stage " << board()[otak::stage] << ", animation phase "
             << probe->inGame.animPhase << (probe->inGame.dragged.heldCell != -1 ? ", a piece held" : "") << " (during "
             << last << ")";
        expectAsFullRedraw(when.str());
        paints = probe->boardView.paints();
    };

    std::mt19937 rng(game.seed);
    if (game.computerFirst) {
        last = "the computer's opening";
        QTest::mouseClick(form->computerPlayButton, Qt::LeftButton);
        playOutAnimation();
    }
    int moves = 0;
    while (board()[otak::stage] != otak::Scored && !HasFailure()) {
        ASSERT_LT(moves, 120) << "the game never ends";
        ASSERT_EQ(board()[otak::sideToMove], 1);
        const otak::MoveList& list = otak::movesOf(board());
        const int e = std::uniform_int_distribution<int>(0, list.entryCount - 1)(rng);
        last = "a human move at stage " + std::to_string(board()[otak::stage]);
        playHumanMove(e, QPoint(int(rng() % 11) - 5, int(rng() % 11) - 5));
        if (HasFatalFailure()) return;
        ++moves;
        if (game.themeChangeMidway && moves == 6) {
            last = "a theme change";
            form->BoardTheme->item(0)->action()->trigger();
            afterEach(true);
        }
        if (board()[otak::stage] == otak::Scored) break;
        last = "the computer's reply";
        playOutAnimation();
        if (HasFatalFailure()) return;
    }
    last = "the end";
    for (int k = 0; k < 10; ++k) step(50);
    EXPECT_GT(heldChecks, 40) << "paints with a piece held, the human's and the computer's";
    EXPECT_GT(checks, 100);
}

INSTANTIATE_TEST_SUITE_P(Games, WholeGames,
                         ::testing::Values(Game{"HumanFirst", 11, false, false}, Game{"ComputerFirst", 12, true, false},
                                           Game{"ThemeChangedMidway", 13, false, true}),
                         [](const ::testing::TestParamInfo<Game>& info) { return std::string(info.param.name); });

// ---- What the screen is asked to repaint -------------------------------------------------

struct Change {
    const char* name;
    // Brings the board to where the change starts; painted and shown before the change.
    std::function<void(TForm1&)> prepare;
    // Makes the change and returns the region that must be repainted.
    std::function<QRegion(TForm1&, const std::function<QRect(QPoint)>&)> change;
};

constexpr int kCellA = otak::cellAt(3, 3);
constexpr int kCellB = otak::cellAt(9, 10);

void noPreparation(TForm1&) {}

void holdPiece(TForm1& form, QPoint at) {
    TForm1Probe(form).inGame.dragged.heldCell = kCellA;
    TForm1Probe(form).inGame.dragged.heldCode = otak::DraggedKasSide1;
    TForm1Probe(form).inGame.dragged.centreX = at.x();
    TForm1Probe(form).inGame.dragged.centreY = at.y();
}

const Change kChanges[] = {
    {"NothingChanged", noPreparation, [](TForm1&, auto&) { return QRegion(); }},
    {"OneCell", noPreparation,
     [](TForm1& form, auto& square) {
         TForm1Probe(form).inGame.gameBoard[otak::cells + kCellA] = otak::Empty;
         return QRegion(square(form.CellToPixel(kCellA)));
     }},
    {"TwoCellsApart", noPreparation,
     [](TForm1& form, auto& square) {
         TForm1Probe(form).inGame.gameBoard[otak::cells + kCellA] = otak::MarkedOnePoint;
         TForm1Probe(form).inGame.gameBoard[otak::cells + kCellB] = otak::Empty;
         return QRegion(square(form.CellToPixel(kCellA))) + square(form.CellToPixel(kCellB));
     }},
    {"HighlightedEmptyCellOnEveryPaint",
     [](TForm1& form) { TForm1Probe(form).inGame.gameBoard[otak::cells + kCellB] = otak::MarkedEmpty; },
     [](TForm1& form, auto& square) {
         TForm1Probe(form).game.setHighlightStep(TForm1Probe(form).game.highlightStep() + 1);
         return QRegion(square(form.CellToPixel(kCellB)));
     }},
    {"PieceTakenUp", noPreparation,
     [](TForm1& form, auto& square) {
         holdPiece(form, QPoint(100, 90));
         return QRegion(square(QPoint(100, 90)));
     }},
    {"PieceMovedAFewPixels", [](TForm1& form) { holdPiece(form, QPoint(100, 90)); },
     [](TForm1& form, auto& square) {
         holdPiece(form, QPoint(104, 87));
         return QRegion(square(QPoint(100, 90))) + square(QPoint(104, 87));
     }},
    {"PieceMovedFar", [](TForm1& form) { holdPiece(form, QPoint(100, 90)); },
     [](TForm1& form, auto& square) {
         holdPiece(form, QPoint(400, 300));
         return QRegion(square(QPoint(100, 90))) + square(QPoint(400, 300));
     }},
    {"PieceHeldStillWhileACellUnderItChanges",
     [](TForm1& form) { holdPiece(form, form.CellToPixel(kCellB) + QPoint(10, 0)); },
     [](TForm1& form, auto& square) {
         TForm1Probe(form).inGame.gameBoard[otak::cells + kCellB] = otak::Empty;
         return QRegion(square(form.CellToPixel(kCellB))) + square(form.CellToPixel(kCellB) + QPoint(10, 0));
     }},
    {"PieceHeldStillWhileACellElsewhereChanges", [](TForm1& form) { holdPiece(form, QPoint(100, 90)); },
     [](TForm1& form, auto& square) {
         TForm1Probe(form).inGame.gameBoard[otak::cells + kCellB] = otak::Empty;
         return QRegion(square(form.CellToPixel(kCellB)));
     }},
    {"PieceDraggedOffTheBoard", [](TForm1& form) { holdPiece(form, QPoint(5, 200)); },
     [](TForm1& form, auto& square) {
         holdPiece(form, QPoint(-400, 200));
         return QRegion(square(QPoint(5, 200)));
     }},
    {"PiecePutDown", [](TForm1& form) { holdPiece(form, QPoint(100, 90)); },
     [](TForm1& form, auto& square) {
         TForm1Probe(form).inGame.dragged.heldCell = -1;
         return QRegion(square(QPoint(100, 90)));
     }},
    {"ThemeChange", noPreparation,
     [](TForm1& form, auto&) {
         TForm1Probe(form).boardView.invalidate();
         return QRegion(TForm1Probe(form).boardBitmap.rect());
     }},
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class Repaints : public IncrementalPaint, public ::testing::WithParamInterface<Change> {};

TEST_P(Repaints, AreOnlyOfTheSquaresThatChanged) {
    const Change& c = GetParam();
    startPlaying();
    c.prepare(*form);
    paintAndRepaint();
    expectAsFullRedraw("before the change");

    const QRegion expected = c.change(*form, [this](QPoint p) { return square(p); });
    EXPECT_EQ(rectangles(paintAndRepaint()), rectangles(expected));
    expectAsFullRedraw("after the change");
}

INSTANTIATE_TEST_SUITE_P(Changes, Repaints, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// ---- The dragged piece ------------------------------------------------------------------

TEST_F(IncrementalPaint, ADraggedPieceLeavesNoTraceWhereItWas) {
    startPlaying();
    ASSERT_TRUE(reach(1, [&] { return at(otak::KasMove); }));
    form->BoardDisplayPaint(nullptr);
    expectAsFullRedraw("the kas at rest");
    const QImage atRest = probe->frontBitmap.copy();
    const QPoint kas = pointOf(board()[otak::kasCell + 1]);

    // Across the board, over other pieces, partly and wholly off its edges, and back.
    press(kas);
    const QPoint path[] = {kas + QPoint(3, 1), kas + QPoint(50, 0), QPoint(3, 3),     QPoint(-20, 40),
                           QPoint(-600, 40),   QPoint(520, 520),    QPoint(200, 260), kas + QPoint(1, 0)};
    for (const QPoint p : path) {
        moveHeld(p);
        step(50);  // the heartbeat paints while a piece is held
        std::ostringstream where;
        where << "the piece held at (" << p.x() << ", " << p.y() << ")";
        expectAsFullRedraw(where.str());
    }
    // Put down where it started: no move, and the board as it was before the drag.
    release(kas + QPoint(1, 0));
    EXPECT_EQ(probe->inGame.dragged.heldCell, -1);
    form->BoardDisplayPaint(nullptr);
    expectAsFullRedraw("the piece put down");
    EXPECT_EQ(difference(probe->frontBitmap, atRest), "");
    EXPECT_EQ(difference(screen(), atRest, boardOnScreen()), "");
}

}  // namespace
}  // namespace windowtest
