// Timings of the sprite work done on every paint (one sprite by each method, one guide frame)
// and on every theme change (preparing a sheet, stretching the board picture).
#include "tests/render/sheets.h"
#include "render/sprites.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace render;
using namespace render_test;

namespace {

// A button on a transparent ground with soft edges, like the built-in sheet.
QImage buttonSheet(int width) {
    QImage sheet(width, 290, QImage::Format_RGB32);
    for (int y = 0; y < 290; ++y)
        for (int c = 0; c < 29; ++c) {
            const double d = std::hypot(c - 14.0, y % 29 - 14.0);
            const int a = d < 11 ? 0 : d > 13 ? 255 : int((d - 11) * 127);
            sheet.setPixel(c, y, a == 255 && width < 58 ? qRgb(0, 255, 0) : qRgb(200 - y % 29, 80 + c, 120));
            if (width >= 58) sheet.setPixel(c + 29, y, qRgb(a, a, a));
        }
    return sheet;
}

void blendedSprite(benchmark::State& state) {
    SpriteSheet sprites;
    sprites.preparePieceSheet(buttonSheet(58));
    QImage board = patternedBackground(529, 529);
    for (auto _ : state) {
        sprites.drawPieceSprite(board, 6, 220, 220);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(blendedSprite)->Unit(benchmark::kMicrosecond);

void maskedSprite(benchmark::State& state) {
    SpriteSheet sprites;
    sprites.preparePieceSheet(buttonSheet(29));
    QImage board = patternedBackground(529, 529);
    for (auto _ : state) {
        sprites.drawPieceSprite(board, 6, 220, 220);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(maskedSprite)->Unit(benchmark::kMicrosecond);

void guideFrame(benchmark::State& state) {
    const QImage guide = buttonSheet(58).copy(0, 0, 58, 87);
    QImage board = patternedBackground(529, 529);
    for (auto _ : state) {
        drawGuideFrame(board, guide, 1, 220, 220);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(guideFrame)->Unit(benchmark::kMicrosecond);

// Argument: 58 for a wide sheet, 29 for a narrow one; a second argument of 1 hands the sheet
// over in a 24-bit format, so the conversion is timed too.
void preparePieceSheetTime(benchmark::State& state) {
    QImage sheet = buttonSheet(int(state.range(0)));
    if (state.range(1)) sheet = sheet.convertToFormat(QImage::Format_RGB888);
    SpriteSheet sprites;
    for (auto _ : state) {
        sprites.preparePieceSheet(sheet);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(preparePieceSheetTime)->Args({58, 0})->Args({29, 0})->Args({58, 1})->Unit(benchmark::kMicrosecond);

void applyThemeSmallBoard(benchmark::State& state) {
    SpriteSheet sprites;
    sprites.createBitmaps(481);
    const QImage board = patternedBackground(529, 529);
    const QImage sheet = buttonSheet(58);
    for (auto _ : state) sprites.applyTheme(board, sheet);
}
BENCHMARK(applyThemeSmallBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
