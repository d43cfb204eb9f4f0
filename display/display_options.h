// How the display is opened: backend, panel size and window scale, from the command line and
// the environment.
#pragma once

#include <cstddef>
#include <cstdint>

enum class DisplayBackend { kSdl, kHeadless };

struct DisplayOptions {
    DisplayBackend backend = DisplayBackend::kSdl;
    int32_t width = 240;  // the panel: 240 x 320 (tall layout) or 240 x 240 (short layout)
    int32_t height = 320;
    int32_t scale = 2;  // SDL window pixels per display pixel
};

constexpr int32_t kMaxDisplayScale = 8;
constexpr int32_t kMinDisplaySide = 16;
constexpr int32_t kMaxDisplaySide = 2048;

// The options DisplayCreate uses.
const DisplayOptions& CurrentDisplayOptions();
void SetDisplayOptions(const DisplayOptions& options);

// Reads QUILLET_DISPLAY ("sdl" or "headless") and takes `--headless`, `--scale N` and
// `--size WxH` out of argv (the other arguments stay, in order). Returns 1, or 0 with a
// message in `error` for a bad value.
int ParseDisplayArgs(int* argc, char** argv, DisplayOptions* options, char* error,
                     size_t errorSize);
