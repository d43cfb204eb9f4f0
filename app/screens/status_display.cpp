/*
 * Draws the two status panels from a StatusInputs snapshot taken once per frame. DrawCompactPanel
 * and DrawNeedlePanel each combine meters (segment bars or needles), a row of lights cut from the
 * status icon strip, and texts in the Screens' fonts. The panels read only fonts and surfaces from
 * Screens. The one piece of state that lasts between frames is the smoothed needle position, which
 * the caller owns and passes back to DrawNeedlePanel every frame.
 */
#include "app/screens/status_display.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/engine/run_controller.h"
#include "app/screens/screens.h"
#include "framework/font/font.h"
#include "framework/surface/blit.h"
#include "framework/surface/primitives.h"

namespace {

constexpr Colour565 kLit = 0xFFE0;
constexpr Colour565 kUnlit = 0x8400;
constexpr Colour565 kText = 0xFFE0;
constexpr Colour565 kRed = 0xF800;
constexpr Colour565 kBlack = 0x0000;
// Level passed to blits and text for unlit lights, and for the times while no recording exists;
// lit parts use level 0.
constexpr int32_t kFaded = 16;
// Full scale of both meters; DrawNeedle maps 0..46 onto 0..90 degrees.
constexpr int32_t kMeterRange = 46;

// A cell of the status icon strip: where it lies in the strip and how wide it is.
struct Light {
    // Cells lie left to right with a one-column gap: 0-9, 11-20, 22-31, 33-42, 44-63, 65-75 and
    // 77-87.
    int32_t sourceX, width;
};
constexpr Light kFastForwardLight = {0, 10};
constexpr Light kRewindLight = {11, 10};
constexpr Light kPlayLight = {22, 10};
constexpr Light kRecordLight = {33, 10};
constexpr Light kVoiceLight = {44, 20};
constexpr Light kLoopLight = {65, 11};
constexpr Light kStretchLight = {77, 11};

void DrawLight(Surface* surface, const Surface* icons, int32_t x, int32_t y, Light light,
               int32_t width, bool lit) {
    if (!icons) return;
    // The drawn width comes from the caller, not from light.width, so one cell can be drawn
    // narrower (the loop light is 10 wide on the needle panel).
    Blit(surface, x, y, width, 10, icons, light.sourceX, 0, lit ? 0 : kFaded, 0, BLIT_KEY_BLEND);
}

bool RecordLit(const StatusInputs& in) {
    // While voice activation is on, the record light goes dark whenever the gate is closed, even
    // though the run is still recording.
    return in.runState == kRunRecording && (!in.voiceOn || !in.gateSilent);
}

// The lights from fast forward to loop at their x positions (and the stretch light when given).
struct LightRow {
    // A negative stretch position leaves the stretch light out.
    int32_t y, fastForward, rewind, play, record, voice, loop, loopWidth, stretch;
};

void DrawLights(Surface* surface, const Surface* icons, const LightRow& row,
                const StatusInputs& in) {
    DrawLight(surface, icons, row.fastForward, row.y, kFastForwardLight, 10,
              in.runState == kRunFastForwarding);
    DrawLight(surface, icons, row.rewind, row.y, kRewindLight, 10, in.runState == kRunRewinding);
    DrawLight(surface, icons, row.play, row.y, kPlayLight, 10, in.runState == kRunPlaying);
    DrawLight(surface, icons, row.record, row.y, kRecordLight, 10, RecordLit(in));
    DrawLight(surface, icons, row.voice, row.y, kVoiceLight, 20, in.voiceOn);
    DrawLight(surface, icons, row.loop, row.y, kLoopLight, row.loopWidth, in.loopMode);
    if (row.stretch >= 0)
        DrawLight(surface, icons, row.stretch, row.y, kStretchLight, 11, in.timeStretch);
}

const char* FileName(const char* path) {
    // Keeps the part after the last backslash, so "A\B\c.wav" gives "c.wav"; a path without one is
    // shown whole.
    const char* slash = std::strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

}  // namespace

void FormatClock(char* out, size_t size, int32_t seconds) {
    // Hours do not wrap: 3725 gives "01:02:05" and 360000 gives "100:00:00".
    std::snprintf(out, size, "%02d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

void DrawLevelBars(Surface* surface, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                   int32_t range, int32_t threshold) {
    if (range <= 0) return;
    // Segments start every 4 rows and are 2 rows tall; those starting above `dark` are unlit.
    // Example: h 42, value 23, range 46 gives dark 21, so the segments at 0..20 are unlit (6) and
    // those at 24..40 are lit (5).
    int32_t dark = h * value / range;
    for (int32_t i = 0; i < h; i += 4)
        FillRect(surface, x, y + i, x + w, y + i + 2, i < dark ? kUnlit : kLit, 0);
    if (threshold < 0) return;
    dark = h * threshold / range;
    for (int32_t i = 0; i < h; i += 4)
        FillRect(surface, x + w + 2, y + i, x + w + 4, y + i + 2, i < dark ? kUnlit : kLit, 0);
}

void DrawVolumeWedge(Surface* surface, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                     int32_t range) {
    if (range <= 0) return;
    int32_t dark = h * value / range;
    // k moves each segment's left edge one column right, which narrows the wedge downwards.
    for (int32_t k = 0, i = 0; i < h; ++k, i += 4)
        FillRect(surface, x + k, y + i, x + w, y + i + 2, i < dark ? kUnlit : kLit, 0);
}

void DrawNeedle(Surface* surface, int32_t cx, int32_t cy, int32_t length, int32_t value,
                Colour565 colour) {
    // 1.9565217 is 90/46, so value 23 gives about 45 degrees; the clamp keeps the needle within
    // 0..90.
    float a = static_cast<float>(value) * 1.9565217f;
    if (a < 0.0f) a = 0.0f;
    if (a > 90.0f) a = 90.0f;
    // Adding 225 degrees with y growing downwards puts angle 0 up and to the left and angle 90 up
    // and to the right.
    double theta = (static_cast<double>(a) + 225.0) * 3.1415 / 180.0;
    double c = std::cos(theta), s = std::sin(theta);
    DrawLine(surface, cx + static_cast<int32_t>(length * c), cy + static_cast<int32_t>(length * s),
             cx - static_cast<int32_t>(c * -11.0), cy - static_cast<int32_t>(s * -11.0), colour);
}

void DrawCompactPanel(Surface* surface, Screens& screens, const StatusInputs& in) {
    // When neither recording nor playing, value equals range, so a positive level darkens the
    // whole column.
    int32_t value = kSilenceLevel, range = kSilenceLevel;
    if (in.runState == kRunRecording) {
        value = in.voiceLevel;
        range = kMeterRange;
    } else if (in.runState == kRunPlaying) {
        value = in.playbackLevel;
        range = kMeterRange;
    }
    // -1 hides the threshold column except while recording with voice activation on.
    int32_t threshold = in.runState == kRunRecording && in.voiceOn ? in.threshold : -1;
    DrawLevelBars(surface, 8, 10, 10, 42, value, range, threshold);
    // Volume 64 gives value 0, so every segment is lit; volume 32 gives value 32, which turns the
    // top 6 of 11 segments unlit.
    DrawVolumeWedge(surface, 215, 10, 15, 42, 64 - in.outputVolume, 64);
    DrawLights(surface, screens.statusIcons.get(), {43, 30, 41, 52, 63, 74, 95, 11, 107}, in);

    int32_t level = in.hasRecording ? 0 : kFaded;
    DrawText(&screens.interfaceFont, surface, 128, 42, in.codecName, kText, level);
    char position[16], length[16], times[40];
    FormatClock(position, sizeof position, in.positionSeconds);
    FormatClock(length, sizeof length, in.lengthSeconds);
    // Two eight-character clocks plus " / " make 19 characters, well inside the 40.
    std::snprintf(times, sizeof times, "%s / %s", position, length);
    DrawText(&screens.statusFont, surface, 30, 3, times, kText, level);
    DrawText(&screens.interfaceFont, surface, 30, 27, FileName(in.path), kText, 0);
}

void DrawNeedlePanel(Surface* surface, Screens& screens, const StatusInputs& in,
                     int32_t* smoothed) {
    int32_t fw = 0, fh = 0;
    if (const Surface* face = screens.meterFace.get()) {
        Blit(surface, 5, 5, face->width, face->height, face, 0, 0, 0, 0, BLIT_COPY);
        fw = face->width;
        fh = face->height;
    }
    // The pivot comes from the face size; without a face it falls to (4, -1).
    int32_t cx = fw / 2 + 4, cy = fh - 1;
    if (in.voiceOn) DrawNeedle(surface, cx, cy, 64, kMeterRange - in.threshold, kRed);
    int32_t target = 0;
    if (in.runState == kRunRecording) target = kMeterRange - in.voiceLevel;
    if (in.runState == kRunPlaying) target = kMeterRange - in.playbackLevel;
    *smoothed = static_cast<int32_t>((*smoothed + target) * 0.5);
    DrawNeedle(surface, cx, cy, 64, *smoothed, kBlack);

    DrawLights(surface, screens.statusIcons.get(), {72, 125, 136, 147, 158, 169, 190, 10, -1}, in);
    DrawText(&screens.interfaceFont, surface, 125, 55, in.codecName, kText, 0);
    int32_t level = in.hasRecording ? 0 : kFaded;
    char text[16];
    FormatClock(text, sizeof text, in.positionSeconds);
    DrawText(&screens.statusFont, surface, 125, 5, text, kText, level);
    FormatClock(text, sizeof text, in.lengthSeconds);
    DrawText(&screens.statusFont, surface, 125, 25, text, kText, level);
}
