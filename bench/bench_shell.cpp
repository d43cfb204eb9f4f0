// Costs of the shell's per-frame and per-message work: queue round trips, hit testing,
// painting a screen-sized object tree with labels onto the headless display, and presenting a
// frame that did or did not change.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "display/display.h"
#include "display/display_options.h"
#include "framework/font/font.h"
#include "framework/object/desktop.h"
#include "framework/surface/primitives.h"
#include "platform/message/message_queue.h"
#include "platform/message/window.h"

namespace {

intptr_t QuietProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return message == kMsgCreate ? 0 : DefaultWindowProc(window, message, wParam, lParam);
}

// A control that fills its rectangle, as the screens' controls do.
struct Box : TObject {
    intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        if (message == kMsgPaint) {
            Surface* s = reinterpret_cast<Surface*>(wParam);
            int sx = x, sy = y;
            ToScreen(this, &sx, &sy);
            FillRect(s, sx, sy, sx + width - 1, sy + height - 1, 0x39E7, 0);
            flags &= ~OBJ_DIRTY;
        }
        return message == kMsgPenDown ? 1 : DefaultHandler(message, wParam, lParam);
    }
};

// A screen of 6 rows of 4 groups holding 2 labelled buttons each (72 objects).
struct Screen {
    Screen() {
        DisplayOptions options;
        options.backend = DisplayBackend::kHeadless;
        SetDisplayOptions(options);
        DisplayParams p;
        display = DisplayCreate(nullptr, &p);
        Attach(&desktop, display, nullptr);
        if (FontLoad(&font, nullptr, 1)) SetFont(&desktop, &font);
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 4; ++column) {
                auto group = std::make_unique<Box>();
                Move(group.get(), column * 60, row * 53, 58, 50);
                Insert(&desktop, group.get());
                for (int i = 0; i < 2; ++i) {
                    auto button = std::make_unique<Box>();
                    Move(button.get(), 4, 4 + i * 22, 50, 20);
                    SetLabel(button.get(), "Play", 0);
                    button->labelColour = 0xFFFF;
                    Insert(group.get(), button.get());
                    objects.push_back(std::move(button));
                }
                objects.push_back(std::move(group));
            }
    }
    ~Screen() {
        objects.clear();
        DisplayDestroy(display);
    }
    Display* display = nullptr;
    TDesktop desktop;
    Font font;
    std::vector<std::unique_ptr<TObject>> objects;
};

void BM_PostAndPeek64(benchmark::State& state) {
    Window* window = CreateWindow("Bench", QuietProc, nullptr);
    MessageQueue* queue = CurrentThreadQueue();
    Message m;
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) PostMessage(window, kMsgPenMove, 0, i);
        while (queue->Peek(&m)) benchmark::DoNotOptimize(m.lParam);
    }
    state.SetItemsProcessed(state.iterations() * 64);
    DestroyWindow(window);
}
BENCHMARK(BM_PostAndPeek64);

void BM_PenDownDispatch(benchmark::State& state) {
    Screen screen;
    int i = 0;
    for (auto _ : state) {
        int x = (i * 37) % 240, y = (i * 53) % 320;
        ++i;
        benchmark::DoNotOptimize(screen.desktop.HandleMessage(kMsgPenDown, 0, PackPoint(x, y)));
    }
}
BENCHMARK(BM_PenDownDispatch);

void BM_DrawScreen(benchmark::State& state) {
    Screen screen;
    int32_t partial = static_cast<int32_t>(state.range(0));
    for (auto _ : state) DrawDesktop(&screen.desktop, nullptr, partial);
}
BENCHMARK(BM_DrawScreen)->Arg(0)->Arg(1);

// One present of a 240 x 320 frame: 0 nothing changed (compared, not shown), 1 the last pixel
// changed (compared and copied from the last row), 2 the first pixel changed (every row copied).
void BM_PresentFrame(benchmark::State& state) {
    Screen screen;
    DisplayPixels back = DisplayBackBuffer(screen.display);
    uint16_t* target = nullptr;
    if (state.range(0) == 1) target = back.pixels + (back.pitch / 2) * (back.height - 1) + 239;
    if (state.range(0) == 2) target = back.pixels;
    DisplayPresent(screen.display, kPresentFrame);
    for (auto _ : state) {
        if (target) *target ^= 1;
        DisplayPresent(screen.display, kPresentFrame);
    }
    DisplayPresentCounts counts = DisplayPresentCountsOf(screen.display);
    state.counters["shown"] = static_cast<double>(counts.shown);
}
BENCHMARK(BM_PresentFrame)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
