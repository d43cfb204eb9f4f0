// Text with the program's interface font on a 240 x 320 surface.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "framework/font/font.h"
#include "framework/font/simple_text.h"
#include "framework/surface/primitives.h"

namespace {

// A 40-character line with a colour code, as the settings screen draws them.
const char kLine[] = "Time Remaining: #00208001h 23min 5sec ok";

// The members initialise in declaration order, so ok must stay last, since it reads both the font
// and the target. It is false when FontLoad does not return 1 or when CreateSurface gives a null
// pointer.
struct Setup {
    Font font;
    std::unique_ptr<Surface> target = CreateSurface(240, 320);
    bool ok = FontLoad(&font, nullptr, 1) == 1 && target;
};

// The surface is cleared once before the loop, so each iteration draws the same line over the
// previous one, and ClobberMemory keeps those writes from being discarded. One item is one line.
void BM_DrawText40WithMarkup(benchmark::State& state) {
    Setup s;
    if (!s.ok) {
        state.SkipWithError("the interface font did not load");
        return;
    }
    ClearSurface(s.target.get(), 0xBE9E);
    for (auto _ : state) {
        DrawText(&s.font, s.target.get(), 5, 100, kLine, 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawText40WithMarkup);

// This is the same line as the markup benchmark but with -1 for both coordinates and another
// colour, so the two timings compare those arguments.
void BM_DrawTextCentred(benchmark::State& state) {
    Setup s;
    if (!s.ok) {
        state.SkipWithError("the interface font did not load");
        return;
    }
    for (auto _ : state) {
        DrawText(&s.font, s.target.get(), -1, -1, kLine, 0xFFE0, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawTextCentred);

void BM_WrapCount(benchmark::State& state) {
    Setup s;
    if (!s.ok) {
        state.SkipWithError("the interface font did not load");
        return;
    }
    // With no item count, the result is reported as time per WrapCount call at a width of 120.
    for (auto _ : state) benchmark::DoNotOptimize(WrapCount(&s.font, kLine, 120));
}
BENCHMARK(BM_WrapCount);

// DrawSimpleText takes no font, so no Setup or skip is needed here.
void BM_DrawSimpleText(benchmark::State& state) {
    std::unique_ptr<Surface> target = CreateSurface(240, 320);
    for (auto _ : state) {
        DrawSimpleText(target.get(), 0, 100, "The quick brown fox jumps over", 0xFFFF);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawSimpleText);

}  // namespace
