// The board at the screen's own pixel ratio, on the real window put on screens of ratios 1,
// 1.25, 1.5 and 2 (hidpi_main.cpp makes them): pictures with the screen's pixels; at 2x every
// cell exactly the generator's 2x board and sprite; at no ratio a cell that is only the 1x
// sprite enlarged; a whole game at 1.5x whose clicks land where they land at 1x; a theme
// of 1x pictures alone, and a @2x picture beside a named one; a change of ratio in the middle
// of a drag; the splash and credits pictures and the author's PNG at the screen's pixels.
#include <QBackingStore>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QScreen>

#include <cmath>
#include <sstream>

#include "guidance/flash.h"
#include "render/devicesprites.h"
#include "render/sprites.h"
#include "tests/window/play_fixture.h"
#include "window/boardmarks.h"

namespace windowtest {
namespace {

QScreen* screenOfRatio(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == ratio) return screen;
    }
    return nullptr;
}

// Puts a window on the screen of `ratio`, as a user drags it there, and lets it repaint.
bool moveToRatio(QWidget& window, qreal ratio) {
    QScreen* screen = screenOfRatio(ratio);
    if (!screen) return false;
    window.move(screen->geometry().topLeft() + QPoint(40, 40));
    const bool moved = QTest::qWaitFor([&] { return window.devicePixelRatioF() == ratio; }, 2000);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return moved;
}

QImage rgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// "" when `got` holds `want` at `origin` (colours only), else how they differ.
std::string difference(const QImage& got, const QImage& want, QPoint origin = QPoint(0, 0)) {
    const QRect area(origin, want.size());
    if (!got.rect().contains(area) || (origin.isNull() && got.size() != want.size())) {
        std::ostringstream out;
        out << "a picture of " << got.width() << "x" << got.height() << " for " << want.width() << "x" << want.height();
        return out.str();
    }
    const QImage a = rgb32(got), b = rgb32(want);
    int differing = 0;
    QPoint first;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            if (((a.pixel(origin.x() + x, origin.y() + y) ^ b.pixel(x, y)) & 0xffffff) == 0) continue;
            if (differing++ == 0) first = QPoint(x, y);
        }
    }
    if (differing == 0) return "";
    std::ostringstream out;
    out << differing << " pixels differ, the first at (" << first.x() << ", " << first.y() << ")";
    return out.str();
}

// Sprite `row` of the built-in 2x sheet put on `picture` with its top-left pixel at
// (left, top) by the game's blend, read straight from the sheet the generator wrote.
void generatorsSpriteAt2x(QImage& picture, int row, int left, int top) {
    static const QImage sheet = rgb32(QImage(":/assets/RBPieceButang@2x.png"));
    constexpr int kSide = 58;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const QRgb d = picture.pixel(left + x, top + y);
            const QRgb s = sheet.pixel(x, row * kSide + y);
            const int a = qRed(sheet.pixel(x + kSide, row * kSide + y));
            const auto mix = [a](int sc, int dc) { return (sc * (255 - a) + dc * a) / 255; };
            picture.setPixel(left + x, top + y,
                             qRgb(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)), mix(qBlue(s), qBlue(d))));
        }
    }
}

// The built-in board at 2x as the generator drew it, with each cell's sprite or guide frame
// put on by the game's own rules, read straight from the 2x pictures: the blend of the wide
// sheet, and the guide's AND with its mask and OR with its image.
QImage generatorsBoardAt2x(const otak::BoardState& position, int highlightStep) {
    QImage board = rgb32(QImage(":/assets/RBBackButang@2x.png"));
    const QImage guide = rgb32(QImage(":/assets/guideImage@2x.png"));
    constexpr int kSide = 58;
    constexpr int kFrames[4] = {2, 1, 0, 0};
    for (int cell = 0; cell < otak::kCellCount; ++cell) {
        const std::int32_t code = position[otak::cells + cell];
        const int left = 2 * (otak::columnOf(cell) * 44 - 14), top = 2 * (otak::rowOf(cell) * 44 - 14);
        if (code >= 0 && code <= 9) generatorsSpriteAt2x(board, code, left, top);
        if (code != otak::MarkedEmpty) continue;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const int row = kFrames[highlightStep % 4] * kSide + y;
                board.setPixel(left + x, top + y,
                               (board.pixel(left + x, top + y) & guide.pixel(x + kSide, row)) | guide.pixel(x, row));
            }
        }
    }
    return board;
}

// How far apart two pictures of one size are: the root-mean-square difference of their
// grey levels.
double distance(const QImage& a, const QImage& b) {
    const auto grey = [](QRgb p) { return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p); };
    const QImage x = rgb32(a), y = rgb32(b);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column)
            sum += std::pow(grey(x.pixel(column, row)) - grey(y.pixel(column, row)), 2);
    return std::sqrt(sum / (double(x.width()) * x.height()));
}

// Whether a sprite at the screen's pixels shows the 2x drawing rather than the 1x one: each
// brought to its size smoothly, it stands at most half as far from the 2x drawing as from
// the 1x one. A sprite that is the 1x drawing enlarged, however it was enlarged, does not;
// one made from the 2x drawing does, at any ratio. All three lie on the same flat grey, so
// that nothing but the sprites is compared.
bool showsTheTwoXDrawing(const QImage& sprite, const QImage& oneX, const QImage& twoX) {
    const auto sized = [&](const QImage& drawing) {
        return drawing.scaled(sprite.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    return distance(sprite, sized(twoX)) <= 0.5 * distance(sprite, sized(oneX));
}

QImage grey(int side) {
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(qRgb(128, 128, 128));
    return picture;
}

class HighDpi : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        ASSERT_NE(screenOfRatio(2), nullptr) << "the screens of several ratios are missing";
    }

    // The board drawn from scratch on fresh pictures at the ratio of the last paint, and the
    // marks and the piece in the hand on a copy of it.
    std::pair<QImage, QImage> fullRedraw() {
        QImage picture = probe->boardView.sprites().background().copy();
        const int step = probe->game.highlightStep();
        for (int cell = 0; cell < otak::kCellCount; ++cell) {
            const QPoint c = form->CellToPixel(cell);
            probe->boardView.drawCellSprite(picture, board()[otak::cells + cell], c.x(), c.y(), true, step);
        }
        QImage front = picture.copy();
        probe->boardView.drawMarks(front, probe->game, marksOf(probe->game), QRegion(front.rect()));
        const session::DragState& hand = probe->game.dragged();
        if (hand.heldCell != -1)
            probe->boardView.drawCellSprite(front, hand.heldCode, hand.centreX, hand.centreY, false, step);
        return {picture, front};
    }

    // What the screen shows: the window's own picture, where the widgets paint.
    const QImage& screen() {
        QCoreApplication::sendPostedEvents(form.get(), QEvent::UpdateRequest);
        QPaintDevice* device = form->backingStore() ? form->backingStore()->paintDevice() : nullptr;
        static const QImage none;
        return device && device->devType() == QInternal::Image ? *static_cast<QImage*>(device) : none;
    }

    // Every picture of the board, and what the screen shows, against the board drawn from
    // scratch at `ratio`.
    void expectAsFullRedraw(qreal ratio, const std::string& when) {
        const auto [board, front] = fullRedraw();
        const int side = int(std::ceil(529 * ratio - 1e-9));
        EXPECT_EQ(probe->boardBitmap.size(), QSize(side, side)) << when;
        EXPECT_EQ(probe->boardBitmap.devicePixelRatio(), ratio) << when;
        EXPECT_EQ(form->BoardDisplay->surface().devicePixelRatio(), ratio) << when;
        EXPECT_EQ(difference(probe->boardBitmap, board), "") << "boardBitmap, " << when;
        EXPECT_EQ(difference(probe->frontBitmap, front), "") << "frontBitmap, " << when;
        EXPECT_EQ(difference(form->BoardDisplay->surface(), front), "") << "the display's surface, " << when;
        // What the board widget paints, at the screen's pixels.
        const QImage painted = form->BoardDisplay->grab().toImage();
        const QRect both = painted.rect().intersected(front.rect());
        EXPECT_GE(both.width(), side - 1) << when;
        EXPECT_EQ(difference(painted.copy(both), front.copy(both)), "") << "what the board paints, " << when;
        // The window's own picture, where the widgets paint, when the platform gives it the
        // screen's pixels (the offscreen platform's has the window's size whatever the ratio).
        const QImage& shown = screen();
        if (shown.devicePixelRatio() == ratio) {
            const QPoint origin = form->BoardDisplay->mapTo(form.get(), QPoint(0, 0)) * ratio;
            EXPECT_EQ(difference(shown, front, origin), "") << "the screen, " << when;
        }
    }

    // A game played by the mouse on the screen of `ratio`, from a window started afresh:
    // the positions after every move, and the pictures checked against a full redraw after
    // every paint.
    std::vector<std::vector<std::int32_t>> playGame(qreal ratio) {
        afterEachEvent = nullptr;
        probe.reset();
        form.reset();
        calendarNow = 1700000000;
        otak::setClockSource(&racingClock);  // the splash's wait passes, as in the fixture
        startPlaying();
        std::vector<std::vector<std::int32_t>> positions;
        if (!moveToRatio(*form, ratio)) {
            ADD_FAILURE() << "no screen of ratio " << ratio;
            return positions;
        }
        form->Cakoi->action()->trigger();
        int paints = probe->boardView.paints();
        afterEachEvent = [&](bool heartbeat) {
            if (!heartbeat) {
                bool done = true;
                form->AppIdle(nullptr, done);
            }
            if (probe->boardView.paints() == paints || HasFailure()) return;
            paints = probe->boardView.paints();
            expectAsFullRedraw(ratio, "paint " + std::to_string(paints));
        };
        const auto record = [&] {
            positions.emplace_back(board().fields.begin(), board().fields.begin() + otak::cells + otak::kCellCount);
        };
        std::mt19937 rng(21);
        for (int moves = 0; board()[otak::stage] != otak::Scored && moves < 120 && !HasFailure(); ++moves) {
            const otak::MoveList& list = otak::movesOf(board());
            const int e = std::uniform_int_distribution<int>(0, list.entryCount - 1)(rng);
            playHumanMove(e, QPoint(int(rng() % 11) - 5, int(rng() % 11) - 5));
            record();
            if (board()[otak::stage] == otak::Scored) break;
            playOutAnimation();
            record();
        }
        afterEachEvent = nullptr;
        return positions;
    }
};

struct Ratio {
    const char* name;
    qreal ratio;
};

void PrintTo(const Ratio& r, std::ostream* out) { *out << r.name; }

class AtRatio : public HighDpi, public ::testing::WithParamInterface<Ratio> {};

TEST_P(AtRatio, TheBoardHasTheScreensPixelsAndNoCellIsThe1xSpriteEnlarged) {
    const qreal ratio = GetParam().ratio;
    startPlaying();
    ASSERT_TRUE(moveToRatio(*form, ratio));
    form->BoardDisplayPaint(nullptr);
    expectAsFullRedraw(ratio, "at the start");
    if (ratio == 2) {
        // Lines, ornaments and every sprite exactly as the generator drew them at 2x, once the
        // numbers over the ornaments are hidden.
        form->NomborMenu->click();
        form->BoardDisplayPaint(nullptr);
        EXPECT_EQ(difference(probe->frontBitmap, generatorsBoardAt2x(board(), probe->game.highlightStep())), "");
        form->NomborMenu->click();
        form->BoardDisplayPaint(nullptr);
    }

    // Each piece's sprite as the board shows it, against the sprite at 1x as sprites.h draws
    // it and at 2x as the generator drew it; and the sprites made from the 1x sheet alone,
    // enlarged smoothly, and the 1x sprite enlarged pixel by pixel, which the check must tell
    // from the board's own.
    render::DeviceSprites enlarged;
    enlarged.setPieces({form->RBPieceButang, QImage()});
    enlarged.prepare(ratio, 529);
    int pieces = 0;
    for (int cell = 0; cell < otak::kCellCount && ratio > 1; ++cell) {
        const std::int32_t code = board()[otak::cells + cell];
        if (code < 0 || code > 9) continue;
        ++pieces;
        const int n = probe->boardView.sprites().spriteArea(0, 0).width();
        QImage shown = grey(n), one = grey(29), two = grey(58), smoothly = grey(n);
        probe->boardView.sprites().pieces().draw(shown, code, 0, 0);
        probe->spriteSheet.drawPieceSprite(one, code, 14, 14);
        generatorsSpriteAt2x(two, code, 0, 0);
        EXPECT_TRUE(showsTheTwoXDrawing(shown, one, two)) << "cell " << cell << " is the 1x sprite enlarged";
        enlarged.pieces().draw(smoothly, code, 0, 0);
        EXPECT_FALSE(showsTheTwoXDrawing(smoothly, one, two)) << "code " << code << " enlarged smoothly";
        const QImage pixelByPixel = one.scaled(n, n, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_FALSE(showsTheTwoXDrawing(pixelByPixel, one, two)) << "code " << code << " enlarged pixel by pixel";
    }
    if (ratio > 1) {
        EXPECT_EQ(pieces, 120);
    }

    // One cell changed: only its square is drawn and repainted, in the window's units.
    const int cell = otak::cellAt(3, 3);
    board()[otak::cells + cell] = otak::Empty;
    form->BoardDisplayPaint(nullptr);
    expectAsFullRedraw(ratio, "a piece taken off");
}

INSTANTIATE_TEST_SUITE_P(Screens, AtRatio,
                         ::testing::Values(Ratio{"One", 1}, Ratio{"OneAndAQuarter", 1.25}, Ratio{"OneAndAHalf", 1.5},
                                           Ratio{"Two", 2}),
                         [](const ::testing::TestParamInfo<Ratio>& info) { return std::string(info.param.name); });

TEST_F(HighDpi, AGameAtOneAndAHalfPlaysAsAtOne) {
    const auto atOne = playGame(1);
    ASSERT_FALSE(HasFailure());
    const auto atOneAndAHalf = playGame(1.5);
    EXPECT_GT(atOne.size(), 10u);
    EXPECT_TRUE(atOne == atOneAndAHalf) << "the game took another turn at 1.5x: " << atOne.size() << " and "
                                        << atOneAndAHalf.size() << " positions";
}

TEST_F(HighDpi, ARatioChangeInTheMiddleOfADragRedrawsTheBoardWithNoTraceOfTheOldPicture) {
    startPlaying();
    ASSERT_TRUE(reach(1, [&] { return at(otak::KasMove); }));
    form->BoardDisplayPaint(nullptr);
    const QPoint kas = pointOf(board()[otak::kasCell + 1]);
    press(kas);
    moveHeld(kas + QPoint(30, 12));
    step(50);
    expectAsFullRedraw(1, "a piece held at 1x");
    int k = 0;
    for (const qreal ratio : {2.0, 1.5, 1.25, 1.0, 2.0}) {
        const std::string when = "a piece held, the window moved to ratio " + std::to_string(ratio);
        ASSERT_TRUE(moveToRatio(*form, ratio));
        expectAsFullRedraw(ratio, when);  // the window's own repaint, before any heartbeat
        ++k;
        moveHeld(kas + QPoint(30 - 9 * k, 12 + 5 * k));
        step(50);
        expectAsFullRedraw(ratio, when + ", then moved");
    }
    release(kas + QPoint(1, 0));
    step(50);
    expectAsFullRedraw(2, "the piece put down at 2x");
}

// A theme of the test's own beside the program: a board of one colour and a wide sheet
// whose sprites are squares of another, opaque; and, when given, the @2x drawings of both.
class ThemeAtRatio : public HighDpi {
protected:
    void picture(const QString& name, QSize size, QColor colour, bool wideSheet) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        // A wide sheet's map, beside the colours: black, fully opaque.
        if (wideSheet) {
            for (int y = 0; y < size.height(); ++y)
                for (int x = size.width() / 2; x < size.width(); ++x) image.setPixel(x, y, qRgb(0, 0, 0));
        }
        ASSERT_TRUE(QDir().mkpath(folder.path() + "/Themes"));
        ASSERT_TRUE(image.save(folder.path() + "/Themes/" + name, "BMP"));
    }
    void themeFile(const QString& name) {
        QFile f(folder.path() + "/Themes/" + name + ".rbp");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((name + "\n" + name + "\npieces_" + name + ".bmp\nboard_" + name + ".bmp\n").toLatin1());
    }
    // The colours shown at the middle of the board's margin and at a piece's middle.
    std::pair<QRgb, QRgb> shown() {
        form->BoardDisplayPaint(nullptr);
        const QImage& front = probe->frontBitmap;
        const qreal r = front.devicePixelRatio();
        const QPoint piece = form->CellToPixel(otak::cellAt(1, 1));
        return {front.pixel(int(10 * r), int(264 * r)) & 0xffffff,
                front.pixel(int((piece.x() + 0.5) * r), int((piece.y() + 0.5) * r)) & 0xffffff};
    }
};

TEST_F(ThemeAtRatio, OnlyOneXPicturesAreScaledAndATwoXBesideANamedPictureIsUsed) {
    picture("board_A.bmp", QSize(100, 100), QColor(200, 40, 40), false);
    picture("pieces_A.bmp", QSize(58, 290), QColor(40, 200, 40), true);
    themeFile("A");
    picture("board_B.bmp", QSize(100, 100), QColor(200, 40, 40), false);
    picture("board_B@2x.bmp", QSize(200, 200), QColor(40, 40, 200), false);
    picture("pieces_B.bmp", QSize(58, 290), QColor(40, 200, 40), true);
    picture("pieces_B@2x.bmp", QSize(116, 580), QColor(200, 200, 40), true);
    themeFile("B");
    startPlaying();
    // The margin's colour is read where row 6's number would stand.
    form->NomborMenu->click();
    ASSERT_EQ(form->BoardTheme->count(), 3);
    ASSERT_TRUE(moveToRatio(*form, 2));
    ASSERT_TRUE(otak::isPiece(board()[otak::cells + otak::cellAt(1, 1)]));

    form->BoardTheme->item(1)->action()->trigger();
    EXPECT_EQ(shown(), std::make_pair(qRgb(200, 40, 40) & 0xffffff, qRgb(40, 200, 40) & 0xffffff))
        << "theme A's 1x pictures, scaled";
    expectAsFullRedraw(2, "theme A at 2x");
    form->BoardTheme->item(2)->action()->trigger();
    EXPECT_EQ(shown(), std::make_pair(qRgb(40, 40, 200) & 0xffffff, qRgb(200, 200, 40) & 0xffffff))
        << "theme B's 2x pictures";
    ASSERT_TRUE(moveToRatio(*form, 1.5));
    EXPECT_EQ(shown(), std::make_pair(qRgb(40, 40, 200) & 0xffffff, qRgb(200, 200, 40) & 0xffffff))
        << "theme B's 2x pictures, scaled down";
    ASSERT_TRUE(moveToRatio(*form, 1));
    EXPECT_EQ(shown(), std::make_pair(qRgb(200, 40, 40) & 0xffffff, qRgb(40, 200, 40) & 0xffffff))
        << "theme B's 1x pictures";
    form->PieceTheme->item(1)->action()->trigger();
    ASSERT_TRUE(moveToRatio(*form, 2));
    EXPECT_EQ(shown(), std::make_pair(qRgb(40, 40, 200) & 0xffffff, qRgb(40, 200, 40) & 0xffffff))
        << "theme B's 2x board with theme A's pieces, scaled";
    EXPECT_TRUE(boxes.empty());
}

// The pictures of the splash and credits windows at the screen's pixels: the 2x drawing as
// it stands at 2x, the 1x one at 1x.
TEST_F(HighDpi, TheSplashAndCreditsPicturesHaveTheScreensPixels) {
    TPenyumbangForm credits;
    TFlashForm splash(nullptr);
    struct Shown {
        QWidget* window;
        QWidget* picture;
        const char* file;
    };
    for (const Shown& s :
         {Shown{&credits, credits.PenBackground, "credits"}, Shown{&splash, splash.Image1, "splash"}}) {
        s.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s.window));
        for (const qreal ratio : {2.0, 1.0}) {
            ASSERT_TRUE(moveToRatio(*s.window, ratio));
            const QString name = QString(":/assets/%1%2.png").arg(s.file, ratio == 2 ? "@2x" : "");
            EXPECT_EQ(difference(s.picture->grab().toImage(), QImage(name)), "") << s.file << " at " << ratio;
        }
        s.window->hide();
    }
}

TEST_F(HighDpi, TheAuthorsPngHasTheScreensPixelsAndTheSvgTheBoardsSize) {
    startPlaying();
    ASSERT_TRUE(moveToRatio(*form, 2));
    form->BoardDisplayPaint(nullptr);
    probe->game.setComputerReplies(false);
    for (char key : {char(4), char(3)}) {  // Ctrl+D, Ctrl+C
        form->FormKeyPress(nullptr, key);
        const QMimeData* offer = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(offer && offer->hasFormat("image/png") && offer->hasFormat("image/svg+xml"));
        QImage png;
        png.loadFromData(offer->data("image/png"), "PNG");
        EXPECT_EQ(png.size(), QSize(1058, 1058));
        EXPECT_NEAR(png.dotsPerMeterX(), 2 * 96 / 0.0254, 1);
        if (key == 4) {
            EXPECT_EQ(difference(png, probe->frontBitmap), "") << "the board as shown";
        }
        EXPECT_TRUE(offer->data("image/svg+xml").contains("viewBox=\"0 0 529 529\"")) << "the board's size";
    }
}

}  // namespace
}  // namespace windowtest
