/*
 * Keeps the one set of options the display is opened with, and fills a DisplayOptions from
 * QUILLET_DISPLAY and the command line. Parsing writes only into the caller's struct. It takes
 * effect when that struct is passed to SetDisplayOptions, which replaces the stored copy that
 * CurrentDisplayOptions returns.
 */
#include "display/display_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Built with the struct's defaults on first use. Both public calls reach this same object, so a
// reference taken from CurrentDisplayOptions sees later SetDisplayOptions calls.
DisplayOptions& Options() {
    static DisplayOptions options;
    return options;
}

// A whole decimal number in [low, high]; false for anything else.
bool ReadNumber(const char* text, int32_t low, int32_t high, int32_t* out) {
    // Only digits count, so a sign, a space or an empty string fails; leading zeros are allowed,
    // and "08" reads as 8.
    if (!text || !*text) return false;
    long value = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + (*p - '0');
        // Checked after every digit, so a long run of digits stops before the long can overflow.
        if (value > high) return false;
    }
    if (value < low) return false;
    *out = static_cast<int32_t>(value);
    return true;
}

bool ReadSize(const char* text, int32_t* width, int32_t* height) {
    if (!text) return false;
    const char* x = std::strchr(text, 'x');
    // The width part must be 1 to 8 characters so it fits, with its terminator, in the 9-byte
    // copy; "240x320" copies "240" and reads "320" after the x.
    if (!x || x == text || x - text > 8) return false;
    char first[9] = {};
    std::memcpy(first, text, static_cast<size_t>(x - text));
    return ReadNumber(first, kMinDisplaySide, kMaxDisplaySide, width) &&
           ReadNumber(x + 1, kMinDisplaySide, kMaxDisplaySide, height);
}

}  // namespace

const DisplayOptions& CurrentDisplayOptions() {
    return Options();
}

void SetDisplayOptions(const DisplayOptions& options) {
    Options() = options;
}

int ParseDisplayArgs(int* argc, char** argv, DisplayOptions* options, char* error,
                     size_t errorSize) {
    if (error && errorSize) error[0] = 0;
    // The variable is read before the arguments, so --headless still overrides
    // QUILLET_DISPLAY=sdl.
    if (const char* env = std::getenv("QUILLET_DISPLAY")) {
        if (std::strcmp(env, "headless") == 0)
            options->backend = DisplayBackend::kHeadless;
        else if (std::strcmp(env, "sdl") == 0)
            options->backend = DisplayBackend::kSdl;
        else {
            std::snprintf(error, errorSize, "QUILLET_DISPLAY must be \"sdl\" or \"headless\"");
            return 0;
        }
    }
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--headless") == 0) {
            options->backend = DisplayBackend::kHeadless;
        } else if (std::strcmp(arg, "--scale") == 0) {
            // A --scale with nothing after it gives a null value, which ReadNumber rejects; a
            // later flag overrides an earlier one.
            const char* value = i + 1 < *argc ? argv[++i] : nullptr;
            if (!ReadNumber(value, 1, kMaxDisplayScale, &options->scale)) {
                std::snprintf(error, errorSize, "--scale needs a whole number from 1 to %d",
                              kMaxDisplayScale);
                // On this early return argv may already be partly compacted while *argc is
                // unchanged.
                return 0;
            }
        } else if (std::strcmp(arg, "--size") == 0) {
            const char* value = i + 1 < *argc ? argv[++i] : nullptr;
            if (!ReadSize(value, &options->width, &options->height)) {
                std::snprintf(error, errorSize,
                              "--size needs WIDTHxHEIGHT, each from %d to %d (240x320 or 240x240)",
                              kMinDisplaySide, kMaxDisplaySide);
                return 0;
            }
        } else {
            // Unrecognised arguments move down over the removed ones, keeping their order; argv[0]
            // stays because kept starts at 1.
            argv[kept++] = argv[i];
        }
    }
    if (kept < *argc) argv[kept] = nullptr;
    *argc = kept;
    return 1;
}
