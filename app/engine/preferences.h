// The program's settings and the small binary file "QLPREFS.DAT" that keeps them between runs:
// 289 bytes, little-endian, fields unaligned and in a fixed order, with no signature or version.
#pragma once

#include <cstddef>
#include <cstdint>

struct Preferences {      // the settings with their defaults
    int32_t quality = 2;  // CodecId
    uint8_t limitOn = 0;
    int32_t limitMinutes = 15;
    uint8_t append = 0;
    uint8_t loopMode = 0;
    uint8_t timeStretch = 0;
    int32_t pitch = 0;   // semitones
    int32_t tempo = 50;  // percent of change
    uint8_t voiceOn = 0;
    int32_t voiceDelay = 2;   // seconds
    int32_t voiceLevel = 20;  // dB of attenuation
    char folder[260] = {};    // recordings folder, program path form
};

constexpr size_t kPreferencesFileSize = 289;

// The settings in their file layout.
void PackPreferences(const Preferences& prefs, uint8_t bytes[kPreferencesFileSize]);
// Takes the fields that lie wholly inside `size` bytes of the file layout; a field cut by the
// end keeps its value, and so does a folder field without a terminating zero. The folder is
// zero-terminated afterwards in every case.
void UnpackPreferences(const uint8_t* bytes, size_t size, Preferences* prefs);

// Reads the file at `path`. A missing file changes nothing and gives false; otherwise the
// fields are taken as UnpackPreferences does with the file's first 289 bytes.
bool LoadPreferences(const char* path, Preferences* prefs);
// Writes the file in one step (see ReplaceFileContents): false, with any earlier file intact,
// when it cannot be written completely.
bool SavePreferences(const char* path, const Preferences& prefs);
