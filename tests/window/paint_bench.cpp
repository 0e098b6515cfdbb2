// Board painting on the real main window: a paint with nothing changed, with one changed
// cell, a full redraw from the background, and one blended sprite. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/tests/window/paint_bench
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

#include "flash.h"
#include "gui.h"
#include "otak.h"
#include "platform/dialogs.h"
#include "platform/system.h"
#include "render/sprites.h"
#include "support/form_probe.h"

namespace {

std::int32_t racingClock() {
    static std::int32_t now = 0;
    return now += 1000;
}

TForm1& window() {
    static std::unique_ptr<TForm1> form = [] {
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
        return made;
    }();
    return *form;
}

// A position in the kas-move stage, so the board holds both kinds of piece and both kas.
void reachMiddleGame(TForm1& form) {
    TForm1Probe probe(form);
    otak::BoardState& p = *probe.gameBoard;
    otak::moveLog.replaying = true;
    while (p[otak::stage] != otak::KasMove) otak::applyMove(p, 0);
    otak::moveLog.replaying = false;
    probe.fullRedraw = true;
    form.BoardDisplayPaint(nullptr);
}

void BM_PaintNothingChanged(benchmark::State& state) {
    TForm1& form = window();
    reachMiddleGame(form);
    for (auto _ : state) form.BoardDisplayPaint(nullptr);
}
BENCHMARK(BM_PaintNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_PaintOneChangedCell(benchmark::State& state) {
    TForm1& form = window();
    reachMiddleGame(form);
    const int cell = otak::cellAt(3, 3);
    bool marked = false;
    for (auto _ : state) {
        marked ? form.UnmarkCell(cell) : form.MarkCell(cell);
        marked = !marked;
        form.BoardDisplayPaint(nullptr);
    }
    form.UnmarkCell(cell);
}
BENCHMARK(BM_PaintOneChangedCell)->Unit(benchmark::kMicrosecond);

void BM_PaintFullRedraw(benchmark::State& state) {
    TForm1& form = window();
    reachMiddleGame(form);
    for (auto _ : state) {
        TForm1Probe(form).fullRedraw = true;
        form.BoardDisplayPaint(nullptr);
    }
}
BENCHMARK(BM_PaintFullRedraw)->Unit(benchmark::kMicrosecond);

void BM_OneBlendedSprite(benchmark::State& state) {
    TForm1& form = window();
    QImage target = TForm1Probe(form).boardBitmap.copy();
    for (auto _ : state) {
        render::drawPieceSprite(target, otak::TwoPoint, 132, 132);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["alphaBlend"] = render::useAlphaBlend ? 1 : 0;
}
BENCHMARK(BM_OneBlendedSprite)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
