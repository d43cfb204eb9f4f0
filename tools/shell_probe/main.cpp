// quillet-shell-probe [--headless] [--scale N] [--size WxH] [--frames N] [--seconds S]
//                     [--splash] [--png FILE]
//
// Opens the program window and display, paints a small screen (an object tree with a label)
// every frame at 20 frames per second and closes itself through the close message after N
// frames or S seconds (or when the window is closed). At the end it prints one line:
//   frames=N shown=P asked=Q activations=A deactivations=D loop_cpu_s=X total_cpu_s=Y
//   max_rss_mb=Z exit=close
// shown and asked count the presents that reached the screen and those asked for; the
// activations count the times the program went to the background and came back.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/display.h"
#include "display/display_options.h"
#include "display/headless_display.h"
#include "framework/font/font.h"
#include "framework/object/desktop.h"
#include "framework/shell/program.h"
#include "framework/surface/primitives.h"

namespace {

double CpuSeconds() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double MaxRssMb() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// A panel that fills itself and shows a bar that moves with each frame.
class Panel : public TObject {
  public:
    intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        if (message != kMsgPaint) return DefaultHandler(message, wParam, lParam);
        Surface* s = reinterpret_cast<Surface*>(wParam);
        int sx = x, sy = y;
        ToScreen(this, &sx, &sy);
        GradientRect(s, sx, sy, width, height, MakeColour(40, 60, 120), MakeColour(10, 10, 30), 1);
        DrawFrame(s, sx, sy, sx + width - 1, sy + height - 1, MakeColour(200, 200, 220));
        int bar = sx + 4 + (phase % (width - 24));
        FillRect(s, bar, sy + height - 14, bar + 15, sy + height - 6, MakeColour(240, 160, 40), 0);
        return DefaultHandler(message, wParam, lParam);
    }
    int phase = 0;
};

class Probe : public TProgram {
  public:
    Probe() {
        title = "QuilletProbe";
        frameRate = 20;
        displayOptions = 2;
    }

    void OnInit() override {
        if (FontLoad(&font_, nullptr, 1)) SetFont(&desktop_, &font_);
        Attach(&desktop_, display, window);
        DisplayParams size = DisplayParameters(display);
        int w = size.width ? size.width : 240, h = size.height ? size.height : 320;
        Move(&panel_, 10, 10, w - 20, h - 20);
        SetLabel(&panel_, "Quillet", LABEL_ABOVE);
        panel_.labelColour = MakeColour(255, 255, 255);
        Insert(&desktop_, &panel_);
        loopStartCpu_ = CpuSeconds();
        startMs_ = DisplayClock();
    }

    int Frame() override {
        ++frames_;
        panel_.phase = frames_;
        DrawDesktop(&desktop_, nullptr, 0);
        bool done =
            (maxFrames > 0 && frames_ >= maxFrames) ||
            (seconds > 0 && DisplayClock() - startMs_ >= static_cast<uint32_t>(seconds) * 1000);
        if (done && !closing_) {
            closing_ = true;
            RequestClose();
        }
        return 1;
    }

    void OnActivate() override { ++activations_; }
    void OnDeactivate() override { ++deactivations_; }

    int OnExit() override {
        if (png && SaveFramePng(display, png) != 1)
            std::fprintf(stderr, "quillet-shell-probe: could not save %s\n", png);
        DisplayPresentCounts presents = DisplayPresentCountsOf(display);
        std::printf(
            "frames=%d shown=%d asked=%d activations=%d deactivations=%d loop_cpu_s=%.3f "
            "total_cpu_s=%.3f max_rss_mb=%.1f exit=%s\n",
            frames_, presents.shown, presents.requested, activations_, deactivations_,
            CpuSeconds() - loopStartCpu_, CpuSeconds(), MaxRssMb(), closing_ ? "close" : "window");
        std::fflush(stdout);
        return 0;
    }

    int maxFrames = 0;
    int seconds = 0;
    const char* png = nullptr;

  private:
    TDesktop desktop_;
    Panel panel_;
    Font font_;
    int frames_ = 0;
    int activations_ = 0;
    int deactivations_ = 0;
    bool closing_ = false;
    double loopStartCpu_ = 0;
    uint32_t startMs_ = 0;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: quillet-shell-probe [--headless] [--scale N] [--size WxH] [--frames N]\n"
                 "                           [--seconds S] [--splash] [--png FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    DisplayOptions options;
    char error[160];
    if (!ParseDisplayArgs(&argc, argv, &options, error, sizeof(error))) {
        std::fprintf(stderr, "quillet-shell-probe: %s\n", error);
        return 2;
    }
    SetDisplayOptions(options);
    Probe probe;
    for (int i = 1; i < argc; ++i) {
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(argv[i], "--frames") == 0 && value) {
            probe.maxFrames = std::atoi(value);
            ++i;
        } else if (std::strcmp(argv[i], "--seconds") == 0 && value) {
            probe.seconds = std::atoi(value);
            ++i;
        } else if (std::strcmp(argv[i], "--png") == 0 && value) {
            probe.png = value;
            ++i;
        } else if (std::strcmp(argv[i], "--splash") == 0) {
            probe.splashId = 2;
        } else {
            return Usage();
        }
    }
    if (!CreateProgramWindow(&probe, nullptr)) return 1;
    if (!probe.display) return 1;
    return probe.Run();
}
