// The status panels drawn every frame: the compact panel above the Files screen and the needle
// meter panel above the Recorder screen, with their level meters, lights, codec and times.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/surface/surface.h"

class Screens;

// What the panels show, read once per frame.
struct StatusInputs {
    int32_t runState = 0;
    bool voiceOn = false;
    int32_t voiceLevel = 96;     // level of the last captured buffer
    int32_t threshold = 20;      // the gate's threshold
    bool gateSilent = true;      // the gate is closed
    int32_t playbackLevel = 96;  // oldest entry of the playback level ring
    int32_t outputVolume = 64;   // 0..64
    bool loopMode = false;
    bool timeStretch = false;
    bool hasRecording = false;
    const char* codecName = "";
    int32_t positionSeconds = 0;
    int32_t lengthSeconds = 0;
    const char* path = "";
};

// "hh:mm:ss" with hours = seconds / 3600, minutes = (seconds / 60) mod 60, each "%02d".
void FormatClock(char* out, size_t size, int32_t seconds);

// Vertical segment meter of `value` out of `range` (attenuation: the lit part grows from the
// bottom as the sound gets louder). A threshold of 0 or more adds the threshold column beside it.
void DrawLevelBars(Surface* surface, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                   int32_t range, int32_t threshold);
// Segment meter whose segments narrow downwards.
void DrawVolumeWedge(Surface* surface, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                     int32_t range);
// A meter needle from radius 11 out to `length`: value 0 points up and left, 46 up and right.
void DrawNeedle(Surface* surface, int32_t cx, int32_t cy, int32_t length, int32_t value,
                Colour565 colour);

void DrawCompactPanel(Surface* surface, Screens& screens, const StatusInputs& in);
// `smoothed` is the needle position of the previous frame; it is updated.
void DrawNeedlePanel(Surface* surface, Screens& screens, const StatusInputs& in, int32_t* smoothed);
