// The board's column and row numbers and the computer's last move drawn as a path, on the real
// window put on screens of ratios 1, 1.5 and 2 (hidpi_main.cpp makes them): each number on the
// frame where its column or row meets it, numbered as the status line names the points;
// nothing of them with the item unticked; the board inside the frame the same pixel for pixel
// either way; their item in the Theme menu; a change of it repainting the plates alone; and
// the last move's path and a hint's between their very points, at each ratio.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPaintEvent>
#include <QScreen>

#include <cmath>
#include <set>

#include "session/geometry.h"
#include "session/stages.h"
#include "tests/window/play_fixture.h"
#include "window/boardmarks.h"
#include "window/movepath.h"

namespace windowtest {
namespace {

QScreen* screenOfRatio(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == ratio) return screen;
    }
    return nullptr;
}

// Puts the window on the screen of `ratio`, as a user drags it there, and lets it repaint.
bool moveToRatio(QWidget& window, qreal ratio) {
    QScreen* screen = screenOfRatio(ratio);
    if (!screen) return false;
    window.move(screen->geometry().topLeft() + QPoint(40, 40));
    const bool moved = QTest::qWaitFor([&] { return window.devicePixelRatioF() == ratio; }, 2000);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return moved;
}

// The repository's themes beside the program, as the build puts them beside it.
void copyThemes(const QString& programFolder) {
    const QDir from(QStringLiteral(RIMBUL_THEMES));
    ASSERT_TRUE(from.exists()) << RIMBUL_THEMES;
    ASSERT_TRUE(QDir().mkpath(programFolder + "/Themes"));
    for (const QString& name : from.entryList(QDir::Files)) {
        ASSERT_TRUE(QFile::copy(from.filePath(name), programFolder + "/Themes/" + name)) << name.toStdString();
    }
}

double luminance(QRgb p) { return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p); }

std::string hex(QRgb p) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06x", p & 0xffffffu);
    return text;
}

// The regions of the board display's paint events.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget* board) : board_(board) { board_->installEventFilter(this); }
    ~PaintSpy() override { board_->removeEventFilter(this); }
    QRegion repainted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == board_ && event->type() == QEvent::Paint)
            repainted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget* board_;
};

struct Ratio {
    const char* name;
    qreal ratio;
};
void PrintTo(const Ratio& r, std::ostream* out) { *out << r.name; }

class AtRatio : public PlayTest, public ::testing::WithParamInterface<Ratio> {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        ASSERT_NE(screenOfRatio(2), nullptr) << "the screens of several ratios are missing";
        copyThemes(folder.path());
        startPlaying();
        ASSERT_TRUE(moveToRatio(*form, ratio()));
        form->BoardDisplayPaint(nullptr);
    }

    qreal ratio() const { return GetParam().ratio; }
    int cell() const { return probe->game.cellSize(); }
    int side() const { return session::boardSide(cell()); }

    // The frame: the board's outer half cell, clear of every sprite and mark (a sprite
    // reaches two thirds of a cell in, a mark 21 units of its point, a little over half a cell in).
    bool inFrame(QPointF p) const {
        const double band = 0.5 * cell();
        return std::min({p.x(), p.y(), side() - p.x(), side() - p.y()}) < band;
    }
    // The window's point in the middle of a screen pixel.
    QPointF unitsOf(int x, int y) const { return QPointF((x + 0.5) / ratio(), (y + 0.5) / ratio()); }
    // The screen's pixel under the window's point `p`.
    QPoint pixelOf(QPointF p) const {
        return QPoint(int(std::floor(p.x() * ratio())), int(std::floor(p.y() * ratio())));
    }

    // The board drawn from scratch at this ratio: every cell's sprite on the background, then
    // the marks and numbers over it.
    QImage fullRedraw() {
        QImage picture = probe->boardView.sprites().background().copy();
        const int step = probe->game.highlightStep();
        for (int c = 0; c < otak::kCellCount; ++c) {
            const QPoint p = form->CellToPixel(c);
            probe->boardView.drawCellSprite(picture, board()[otak::cells + c], p.x(), p.y(), true, step);
        }
        probe->boardView.drawMarks(picture, probe->game, marksOf(probe->game), QRegion(picture.rect()));
        return picture.convertToFormat(QImage::Format_RGB32);
    }
};

// ---- The numbers ------------------------------------------------------------------------

// Where a number stands: its edge, and for column or row k the point of the frame it faces.
struct Edge {
    const char* name;
    bool columns;  // along the top or the bottom, else down a side
    bool far;      // the bottom or the right
};
constexpr Edge kEdges[] = {
    {"top", true, false}, {"bottom", true, true}, {"left", false, false}, {"right", false, true}};

class Numbers : public AtRatio {
protected:
    // The screen's pixels of the frame facing column or row `k` of `edge`: the band a third of
    // a cell to either side of the point's line, from the board's edge to the frame's inner one.
    QRect facing(const Edge& edge, int k) const {
        const double along0 = k * cell() + 0.5 - 0.3 * cell(), along1 = k * cell() + 0.5 + 0.3 * cell();
        const double across0 = edge.far ? side() - 0.45 * cell() : 0, across1 = edge.far ? side() : 0.45 * cell();
        const QPointF a = edge.columns ? QPointF(along0, across0) : QPointF(across0, along0);
        const QPointF b = edge.columns ? QPointF(along1, across1) : QPointF(across1, along1);
        return QRect(pixelOf(a), pixelOf(b) - QPoint(1, 1));
    }

    // The figures in `area` of `shown`: the light pixels that are not the board's own, as a
    // mask cropped to their extent.
    static QImage figures(const QImage& shown, const QImage& board, const QRect& area) {
        QRect ink;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (isFigure(shown, board, x, y)) ink |= QRect(x, y, 1, 1);
        QImage mask(ink.size().expandedTo(QSize(1, 1)), QImage::Format_Mono);
        mask.fill(0);
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x)
                if (isFigure(shown, board, x, y)) mask.setPixel(x - ink.left(), y - ink.top(), 1);
        return ink.isEmpty() ? QImage() : mask;
    }
    static bool isFigure(const QImage& shown, const QImage& board, int x, int y) {
        // Lighter than the plates' rim over any border.
        return luminance(shown.pixel(x, y)) > 220 && shown.pixel(x, y) != board.pixel(x, y);
    }
};

TEST_P(Numbers, StandWhereTheirColumnsAndRowsMeetTheFrameInEveryThemeAndGoWithTheItem) {
    for (int theme = 0; theme < form->BoardTheme->count(); ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        form->BoardTheme->item(theme)->action()->trigger();
        ASSERT_TRUE(form->NomborMenu->checked());
        const QImage shown = probe->frontBitmap.convertToFormat(QImage::Format_RGB32);
        const QImage board = probe->boardView.sprites().background().convertToFormat(QImage::Format_RGB32);
        form->NomborMenu->action()->trigger();
        ASSERT_FALSE(form->NomborMenu->checked());
        const QImage hidden = probe->frontBitmap.convertToFormat(QImage::Format_RGB32);

        // Every number: a plate darker than the frame about it, with light figures on it.
        std::map<std::string, QImage> inks;
        for (const Edge& edge : kEdges) {
            for (int k = 1; k <= 11; ++k) {
                const std::string where = std::string(edge.name) + " " + std::to_string(k);
                const QRect area = facing(edge, k);
                int changed = 0, dark = 0;
                for (int y = area.top(); y <= area.bottom(); ++y) {
                    for (int x = area.left(); x <= area.right(); ++x) {
                        ASSERT_EQ(hidden.pixel(x, y), board.pixel(x, y))
                            << where << ": something shown with the item off";
                        if (shown.pixel(x, y) == board.pixel(x, y)) continue;
                        ++changed;
                        dark += luminance(shown.pixel(x, y)) < 60;
                    }
                }
                // A plate about a third of a cell high, and as wide for one figure.
                const double plate = std::pow(0.3 * cell() * ratio(), 2);
                EXPECT_GT(changed, plate) << where;
                EXPECT_GT(dark, plate / 3) << where << ": the plate is dark";
                inks[where] = figures(shown, board, area);
                EXPECT_GT(inks[where].width(), 0) << where << ": its figures";
            }
        }
        // Every column's number and its row's alike, each of them different, and the two-figure
        // ones at columns and rows 10 and 11: the right, and the bottom, as the status line
        // counts them.
        for (int k = 1; k <= 11; ++k) {
            const std::string n = std::to_string(k);
            EXPECT_EQ(inks["top " + n], inks["bottom " + n]) << "column " << n;
            EXPECT_EQ(inks["left " + n], inks["right " + n]) << "row " << n;
            EXPECT_EQ(inks["top " + n].size(), inks["left " + n].size()) << n;
            for (int j = 1; j < k; ++j) EXPECT_NE(inks["top " + n], inks["top " + std::to_string(j)]) << j << ", " << n;
            const int oneFigure = inks["top 9"].width();
            for (const char* edge : {"top ", "left "}) {
                if (k >= 10) {
                    EXPECT_GT(inks[edge + n].width(), 1.4 * oneFigure) << edge << n;
                } else {
                    EXPECT_LT(inks[edge + n].width(), 1.4 * oneFigure) << edge << n;
                }
            }
        }

        // Whatever the numbers changed lies in the frame: inside it the board is as it was.
        int outside = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                outside += shown.pixel(x, y) != hidden.pixel(x, y) && !inFrame(unitsOf(x, y));
        EXPECT_EQ(outside, 0) << "pixels changed inside the frame";
        EXPECT_EQ(hidden, fullRedraw()) << "hidden, the board is drawn as if they never were";
        form->NomborMenu->action()->trigger();
        EXPECT_EQ(probe->frontBitmap.convertToFormat(QImage::Format_RGB32), shown) << "and shown again, as before";
    }
}

TEST_P(Numbers, ShownOrHiddenRepaintOnlyTheirPlates) {
    const QImage cells = probe->boardBitmap.copy();
    for (const bool shown : {false, true}) {
        PaintSpy spy(form->BoardDisplay);
        form->NomborMenu->action()->trigger();
        QCoreApplication::sendPostedEvents(form.get(), QEvent::UpdateRequest);
        ASSERT_EQ(probe->boardView.numbersShown(), shown);
        EXPECT_FALSE(spy.repainted.isEmpty());
        // 44 plates, a few rectangles each at most: never the board's whole square.
        EXPECT_LT(spy.repainted.boundingRect().width() * 0.45 * cell(), double(spy.repainted.rectCount()) * side());
        for (const QRect& r : spy.repainted) {
            EXPECT_TRUE(inFrame(r.topLeft()) && inFrame(r.bottomRight()) &&
                        (r.width() < 0.45 * cell() || r.height() < 0.45 * cell()))
                << "a repaint of (" << r.x() << ", " << r.y() << ", " << r.width() << "x" << r.height() << ")";
        }
        EXPECT_EQ(probe->boardBitmap, cells) << "no cell drawn again";
        EXPECT_EQ(probe->frontBitmap.convertToFormat(QImage::Format_RGB32), fullRedraw());
        EXPECT_EQ(form->BoardDisplay->surface().convertToFormat(QImage::Format_RGB32), fullRedraw());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Numbers,
                         ::testing::Values(Ratio{"One", 1}, Ratio{"OneAndAHalf", 1.5}, Ratio{"Two", 2}),
                         [](const ::testing::TestParamInfo<Ratio>& info) { return std::string(info.param.name); });

// ---- The last move and a hint as paths ------------------------------------------------------

class Paths : public AtRatio {
protected:
    // The colour shown at the window's point `p`.
    QRgb shownAt(QPointF p) const { return probe->frontBitmap.pixel(pixelOf(p)) & 0xffffffu; }
    QRgb boardAt(QPointF p) const { return probe->boardBitmap.pixel(pixelOf(p)) & 0xffffffu; }
    // The middle of a point, where its sprite's middle is.
    QPointF middleOf(int c) const { return QPointF(form->CellToPixel(c)) + QPointF(0.5, 0.5); }

    // An arrow of `body` from `from` to `to`: its shaft's body on the line between them with
    // the dark edge beside it, and nothing beyond either end or off to the side; the large
    // ring round one end and the small one on the other.
    void expectArrow(int from, int to, QColor body, double fromRing, double toRing, const std::string& what) {
        SCOPED_TRACE(what);
        const QPointF a = middleOf(from), b = middleOf(to);
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        ASSERT_GT(length, 40) << "from and to are points apart";
        const QPointF u = (b - a) / length, v(-u.y(), u.x());
        const auto at = [&](double along, double across) { return a + u * along + v * across; };
        const QRgb colour = body.rgb() & 0xffffffu;
        // Along the shaft, from clear of the first ring to the middle.
        const double start = fromRing + 3;
        for (const double along : {start, (start + length / 2) / 2, length / 2}) {
            EXPECT_EQ(hex(shownAt(at(along, 0))), hex(colour)) << "the arrow at " << along;
        }
        for (const double along : {start, start + 3}) {
            for (const double side : {-1.0, 1.0}) {
                EXPECT_LT(luminance(shownAt(at(along, side * 3.5))), 80) << "the shaft's edge at " << along;
            }
        }
        EXPECT_EQ(shownAt(at(start, 9)), boardAt(at(start, 9))) << "nothing beside the shaft";
        EXPECT_EQ(shownAt(at(start, -9)), boardAt(at(start, -9))) << "nothing beside the shaft";
        // The rings, on the far sides of the ends; and nothing further on.
        EXPECT_EQ(hex(shownAt(at(-fromRing, 0))), hex(colour)) << "the ring where it came from";
        EXPECT_EQ(hex(shownAt(at(length + toRing, 0))), hex(colour)) << "the ring where it lands";
        EXPECT_EQ(shownAt(at(-fromRing - 5, 0)), boardAt(at(-fromRing - 5, 0))) << "nothing behind its start";
        EXPECT_EQ(shownAt(at(length + toRing + 5, 0)), boardAt(at(length + toRing + 5, 0))) << "nothing past its end";
    }

    // The points a move captured, crossed out in red: they are empty now.
    void expectCrossed(const session::ShownMove& move) {
        ASSERT_GT(move.capturedCount, 0);
        for (int k = 0; k < move.capturedCount; ++k) {
            EXPECT_EQ(board()[otak::cells + move.captured[k]], otak::Empty);
            EXPECT_EQ(hex(shownAt(middleOf(move.captured[k]))), hex(kTaken.rgb())) << "captured point " << k;
        }
    }
};

TEST_P(Paths, TheComputersLastMoveRunsFromWhereItCameToWhereItLandedAndAHintFromItsPieceToItsLanding) {
    // The computer's opening: a frame round the column it took, from its top point to its
    // bottom one, and every point of it crossed out.
    clickEntry(0);
    playOutAnimation();
    ASSERT_TRUE(session::isKasSelection(board()[otak::stage]));
    session::ShownMove last = probe->game.lastMove();
    ASSERT_TRUE(last.shown());
    ASSERT_EQ(last.capturedCount, 5);
    expectCrossed(last);
    const QRgb blue = kLastMove.rgb() & 0xffffffu;
    {
        int top = last.captured[0], bottom = last.captured[0];
        for (int k = 0; k < 5; ++k) {
            if (otak::rowOf(last.captured[k]) < otak::rowOf(top)) top = last.captured[k];
            if (otak::rowOf(last.captured[k]) > otak::rowOf(bottom)) bottom = last.captured[k];
        }
        const QPointF a = middleOf(top), b = middleOf(bottom), middle = (a + b) / 2;
        for (const double side : {-17.0, 17.0}) {
            EXPECT_EQ(hex(shownAt(middle + QPointF(side, 0))), hex(blue)) << "the frame's side at " << side;
            EXPECT_EQ(shownAt(middle + QPointF(side * 1.4, 0)), boardAt(middle + QPointF(side * 1.4, 0)))
                << "nothing outside the frame";
        }
        EXPECT_EQ(hex(shownAt(a - QPointF(0, 17))), hex(blue)) << "the frame above the top point";
        EXPECT_EQ(hex(shownAt(b + QPointF(0, 17))), hex(blue)) << "the frame below the bottom point";
        EXPECT_EQ(shownAt(a - QPointF(0, 24)), boardAt(a - QPointF(0, 24))) << "and nothing above it";
        EXPECT_EQ(shownAt(middle + QPointF(8, 11)), boardAt(middle + QPointF(8, 11))) << "nor inside it";
    }

    // A hint at the player's kas selection: from the piece to take up to its landing, in
    // green, beside the computer's last move.
    probe->game.askHint();
    awaitReply();
    const session::ShownMove hint = probe->game.hint();
    ASSERT_TRUE(hint.shown());
    form->BoardDisplayPaint(nullptr);
    expectArrow(hint.from, hint.to, kHint, 16, 9, "the hint");
    EXPECT_EQ(hex(shownAt(middleOf(last.captured[0]))), hex(kTaken.rgb())) << "the last move stays";

    // The computer's kas selection, and then its kas move.
    for (const char* what : {"the computer's kas selection", "the computer's kas move"}) {
        playHumanMove(0);
        playOutAnimation();
        ASSERT_EQ(board()[otak::sideToMove], 1);
        ASSERT_FALSE(session::isOver(board()[otak::stage])) << what;
        last = probe->game.lastMove();
        ASSERT_TRUE(last.shown()) << what;
        EXPECT_FALSE(probe->game.hint().shown()) << "the hint went with the player's move";
        EXPECT_EQ(board()[otak::cells + last.from], otak::Empty) << what;
        EXPECT_EQ(last.to, board()[otak::kasCell + 0]) << what << ": it lands where the computer's kas is";
        expectArrow(last.from, last.to, kLastMove, 7, 16, what);
        expectCrossed(last);
    }

    // Gone at the player's next press, and the board shows no trace of it.
    press(pointOf(board()[otak::kasCell + 1]));
    step(50);
    EXPECT_FALSE(probe->game.lastMove().shown());
    release(pointOf(board()[otak::kasCell + 1]));
    step(50);
    EXPECT_EQ(hex(shownAt(middleOf(last.captured[0]))), hex(boardAt(middleOf(last.captured[0]))));
    EXPECT_EQ(shownAt(middleOf(last.from)), boardAt(middleOf(last.from)));
}

INSTANTIATE_TEST_SUITE_P(Screens, Paths, ::testing::Values(Ratio{"One", 1}, Ratio{"OneAndAHalf", 1.5}, Ratio{"Two", 2}),
                         [](const ::testing::TestParamInfo<Ratio>& info) { return std::string(info.param.name); });

// ---- The item -----------------------------------------------------------------------------

using NumbersItem = PlayTest;

TEST_F(NumbersItem, EndsTheThemeMenuTickedInEitherLanguage) {
    for (const Answer answer : {Answer::Malay, Answer::English}) {
        probe.reset();
        form.reset();
        otak::setClockSource(&racingClock);  // the splash's wait passes, as in the fixture
        startPlaying(answer);
        SCOPED_TRACE(answerName(answer));
        plat::MenuItem* item = form->NewTheme->item(form->NewTheme->count() - 1);
        ASSERT_EQ(item, form->NomborMenu) << "the last item of the Theme menu";
        EXPECT_EQ(form->NewTheme->item(form->NewTheme->count() - 2)->caption(), "-") << "after a separator";
        EXPECT_EQ(item->caption(),
                  answer == Answer::Malay ? "Tunjuk Nombor Lorong dan Baris" : "Show Column and Row Numbers");
        EXPECT_TRUE(item->checked()) << "shown from the start";
        EXPECT_TRUE(probe->boardView.numbersShown());
        EXPECT_TRUE(item->action()->isCheckable());
        item->action()->trigger();
        EXPECT_FALSE(item->checked());
        EXPECT_FALSE(probe->boardView.numbersShown());
        item->action()->trigger();
        EXPECT_TRUE(item->checked());
        EXPECT_TRUE(probe->boardView.numbersShown());
    }
}

}  // namespace
}  // namespace windowtest
