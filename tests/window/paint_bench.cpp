// Board painting on the real main window: a paint with nothing changed, with one changed
// cell, with the dragged piece moved a few pixels (a step of the glide), a full redraw from
// the background, and one blended sprite. Each paint is timed twice: the painter alone
// (widget:0), and with the board widget's own repaint of what the painter asked for, which
// the window system's update request runs (widget:1). Run by hand:
//   QT_QPA_PLATFORM=offscreen build/tests/window/paint_bench
// or against a real X server (Xvfb): QT_QPA_PLATFORM=xcb xvfb-run -a build/tests/window/paint_bench
#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

#include "guidance/flash.h"
#include "window/gui.h"
#include "otak.h"
#include "platform/dialogs.h"
#include "platform/system.h"
#include "render/sprites.h"
#include "tests/support/form_probe.h"

namespace {

std::int32_t racingClock() {
    static std::int32_t now = 0;
    return now += 1000;
}

// Made on first use and closed before the application object goes.
std::unique_ptr<TForm1> theWindow;

TForm1& window() {
    if (!theWindow)
        theWindow = [] {
            otak::setClockSource(&racingClock);  // no two-second splash wait
            plat::setScreenHeightForTesting(1024);
            plat::setBoxHook([](plat::BoxKind, const QString&) {});
            QTimer::singleShot(0, [] {
                if (auto* f = qobject_cast<TFlashForm*>(QApplication::activeModalWidget())) {
                    QTest::mouseClick(f->EnglishButton, Qt::LeftButton);
                }
            });
            auto made = std::make_unique<TForm1>();
            made->show();
            made->Timer->setEnabled(false);  // the benchmark paints by itself
            if (!QTest::qWaitForWindowExposed(made.get())) qWarning("paint_bench: the window was never exposed");
            return made;
        }();
    return *theWindow;
}

// Counts the board widget's paint events and the pixels they cover.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* board) : board_(board) { board_->installEventFilter(this); }
    ~PaintCounter() override { board_->removeEventFilter(this); }
    double events = 0, pixels = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == board_ && event->type() == QEvent::Paint) {
            ++events;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) pixels += double(r.width()) * r.height();
        }
        return false;
    }

private:
    QWidget* board_;
};

// One paint by the program, and with `widget` the widget's repaint that it asked for: the
// window's pending update request, delivered with every other posted event as the event loop
// would (delivering the update requests alone leaves the rest queued, and the queue then grows
// with every paint).
void paint(TForm1& form, bool widget) {
    form.BoardDisplayPaint(nullptr);
    if (widget) QCoreApplication::sendPostedEvents();
}

// The widget's repaints per paint and the pixels each paint put on the widget.
void report(benchmark::State& state, const PaintCounter& counter) {
    const double n = double(state.iterations());
    state.counters["widgetPaints"] = n > 0 ? counter.events / n : 0;
    state.counters["widgetPixels"] = n > 0 ? counter.pixels / n : 0;
}

// A position in the kas-move stage, so the board holds both kinds of piece and both kas.
void reachMiddleGame(TForm1& form) {
    otak::BoardState& p = TForm1Probe(form).inGame.gameBoard;
    while (p[otak::stage] != otak::KasMove) otak::applyMove(p, 0, otak::MoveMode::Replay);
    TForm1Probe(form).boardView.invalidate();
    paint(form, true);
}

void BM_PaintNothingChanged(benchmark::State& state) {
    TForm1& form = window();
    reachMiddleGame(form);
    const bool widget = state.range(0) != 0;
    PaintCounter counter(form.BoardDisplay);
    for (auto _ : state) paint(form, widget);
    report(state, counter);
}
BENCHMARK(BM_PaintNothingChanged)->ArgName("widget")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PaintOneChangedCell(benchmark::State& state) {
    TForm1& form = window();
    reachMiddleGame(form);
    const bool widget = state.range(0) != 0;
    const int cell = otak::cellAt(3, 3);
    bool marked = false;
    PaintCounter counter(form.BoardDisplay);
    for (auto _ : state) {
        marked ? TForm1Probe(form).game.UnmarkCell(cell) : TForm1Probe(form).game.MarkCell(cell);
        marked = !marked;
        paint(form, widget);
    }
    report(state, counter);
    TForm1Probe(form).game.UnmarkCell(cell);
    paint(form, true);
}
BENCHMARK(BM_PaintOneChangedCell)->ArgName("widget")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A step of a glide: the held piece moved by three pixels, back and forth across a cell.
void BM_PaintDragStep(benchmark::State& state) {
    TForm1& form = window();
    reachMiddleGame(form);
    const bool widget = state.range(0) != 0;
    const QPoint from = form.CellToPixel(otak::cellAt(4, 3));
    TForm1Probe(form).inGame.dragged.heldCell = otak::cellAt(4, 3);
    TForm1Probe(form).inGame.dragged.heldCode = otak::DraggedKasSide0;
    int offset = 0, direction = 3;
    PaintCounter counter(form.BoardDisplay);
    for (auto _ : state) {
        if (offset + direction < 0 || offset + direction > TForm1Probe(form).inGame.cellSize) direction = -direction;
        offset += direction;
        TForm1Probe(form).inGame.dragged.centreX = from.x() + offset;
        TForm1Probe(form).inGame.dragged.centreY = from.y();
        paint(form, widget);
    }
    report(state, counter);
    TForm1Probe(form).inGame.dragged.heldCell = -1;
    paint(form, true);
}
BENCHMARK(BM_PaintDragStep)->ArgName("widget")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PaintFullRedraw(benchmark::State& state) {
    TForm1& form = window();
    reachMiddleGame(form);
    const bool widget = state.range(0) != 0;
    PaintCounter counter(form.BoardDisplay);
    for (auto _ : state) {
        TForm1Probe(form).boardView.invalidate();
        paint(form, widget);
    }
    report(state, counter);
}
BENCHMARK(BM_PaintFullRedraw)->ArgName("widget")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OneBlendedSprite(benchmark::State& state) {
    TForm1& form = window();
    TForm1Probe probe(form);
    QImage target = probe.boardBitmap.copy();
    for (auto _ : state) {
        probe.spriteSheet.drawPieceSprite(target, otak::TwoPoint, 132, 132);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["alphaBlend"] = probe.spriteSheet.useAlphaBlend() ? 1 : 0;
}
BENCHMARK(BM_OneBlendedSprite)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theWindow.reset();
    return 0;
}
