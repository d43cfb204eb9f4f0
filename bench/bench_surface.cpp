// Fills and copies over a whole 240 x 320 surface; items are pixels.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/surface/blit.h"
#include "framework/surface/primitives.h"

namespace {

constexpr int kWidth = 240, kHeight = 320;

// Each pixel gets (x*37 + y*91) & 0xFFFF, so neither surface is uniform. For example, (2, 1) holds
// 165.
std::unique_ptr<Surface> Pattern() {
    std::unique_ptr<Surface> s = CreateSurface(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            s->Row(y)[x] = static_cast<uint16_t>((x * 37 + y * 91) & 0xFFFF);
    return s;
}

void BM_FillRect(benchmark::State& state) {
    std::unique_ptr<Surface> target = Pattern();
    // The argument is passed through as FillRect's last parameter, so the runs compare 0 with 16
    // on the same full-surface fill.
    int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        FillRect(target.get(), 0, 0, kWidth - 1, kHeight - 1, 0x8D7B, level);
        benchmark::ClobberMemory();
    }
    // Each iteration counts 240 * 320 = 76800 pixels.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FillRect)->Arg(0)->Arg(16);

void BM_Blit(benchmark::State& state) {
    std::unique_ptr<Surface> target = Pattern();
    std::unique_ptr<Surface> source = Pattern();
    // Text-like source for the tint: coverage in the blue channel, a third of it zero.
    if (state.range(0) == BLIT_TINT)
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                source->Row(y)[x] = (x + y) % 3 == 0 ? 0 : static_cast<uint16_t>((x ^ y) & 31);
    int mode = static_cast<int>(state.range(0));
    // Every mode except BLIT_COPY gets level 12, and the colour 0xF81F is passed to all of them.
    int level = mode == BLIT_COPY ? 0 : 12;
    for (auto _ : state) {
        Blit(target.get(), 0, 0, kWidth, kHeight, source.get(), 0, 0, level, 0xF81F, mode);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_Blit)
    ->Arg(BLIT_COPY)
    ->Arg(BLIT_BLEND)
    ->Arg(BLIT_KEY)
    ->Arg(BLIT_KEY_BLEND)
    ->Arg(BLIT_SCREEN)
    ->Arg(BLIT_TINT);

void BM_ClearSurface(benchmark::State& state) {
    std::unique_ptr<Surface> target = Pattern();
    for (auto _ : state) {
        ClearSurface(target.get(), 0x1234);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_ClearSurface);

// The source is 120 x 160, half of each side, and the items count the 76800 target pixels rather
// than the source pixels.
void BM_StretchBlitWholeSurface(benchmark::State& state) {
    std::unique_ptr<Surface> target = Pattern();
    std::unique_ptr<Surface> source = CreateSurface(120, 160);
    ClearSurface(source.get(), 0x4357);
    for (auto _ : state) {
        StretchBlit(target.get(), source.get(), 0, 0, kWidth, kHeight, 0, 0, BLIT_COPY);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_StretchBlitWholeSurface);

}  // namespace
