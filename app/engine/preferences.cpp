#include "app/engine/preferences.h"

#include <cstring>

#include "app/engine/little_endian.h"
#include "platform/file_stream.h"
#include "platform/files/replace_contents.h"

namespace {

// Offsets of the file layout.
enum : size_t {
    kQuality = 0,
    kLimitOn = 4,
    kLimitMinutes = 5,
    kAppend = 9,
    kLoopMode = 10,
    kTimeStretch = 11,
    kPitch = 12,
    kTempo = 16,
    kVoiceOn = 20,
    kVoiceDelay = 21,
    kVoiceLevel = 25,
    kFolder = 29,
};
static_assert(kFolder + sizeof(Preferences::folder) == kPreferencesFileSize,
              "the folder field ends the file");

// Reads the fields of a file of `size` bytes, skipping those the end cuts.
class FieldReader {
  public:
    FieldReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
    void Take(size_t offset, uint8_t* value) const {
        if (offset + 1 <= size_) *value = bytes_[offset];
    }
    void Take(size_t offset, int32_t* value) const {
        if (offset + 4 <= size_) *value = int32_t(GetLe32(bytes_ + offset));
    }

  private:
    const uint8_t* bytes_;
    size_t size_;
};

}  // namespace

void PackPreferences(const Preferences& prefs, uint8_t bytes[kPreferencesFileSize]) {
    PutLe32(bytes + kQuality, uint32_t(prefs.quality));
    bytes[kLimitOn] = prefs.limitOn;
    PutLe32(bytes + kLimitMinutes, uint32_t(prefs.limitMinutes));
    bytes[kAppend] = prefs.append;
    bytes[kLoopMode] = prefs.loopMode;
    bytes[kTimeStretch] = prefs.timeStretch;
    PutLe32(bytes + kPitch, uint32_t(prefs.pitch));
    PutLe32(bytes + kTempo, uint32_t(prefs.tempo));
    bytes[kVoiceOn] = prefs.voiceOn;
    PutLe32(bytes + kVoiceDelay, uint32_t(prefs.voiceDelay));
    PutLe32(bytes + kVoiceLevel, uint32_t(prefs.voiceLevel));
    // The whole field as held in memory, bytes after the terminating zero included.
    memcpy(bytes + kFolder, prefs.folder, sizeof prefs.folder);
}

void UnpackPreferences(const uint8_t* bytes, size_t size, Preferences* prefs) {
    FieldReader fields(bytes, size);
    fields.Take(kQuality, &prefs->quality);
    fields.Take(kLimitOn, &prefs->limitOn);
    fields.Take(kLimitMinutes, &prefs->limitMinutes);
    fields.Take(kAppend, &prefs->append);
    fields.Take(kLoopMode, &prefs->loopMode);
    fields.Take(kTimeStretch, &prefs->timeStretch);
    fields.Take(kPitch, &prefs->pitch);
    fields.Take(kTempo, &prefs->tempo);
    fields.Take(kVoiceOn, &prefs->voiceOn);
    fields.Take(kVoiceDelay, &prefs->voiceDelay);
    fields.Take(kVoiceLevel, &prefs->voiceLevel);
    // A folder field without a zero inside it was never written by the program; cutting it to
    // 259 bytes could name some other folder, so the folder in memory stays.
    constexpr size_t kFolderSize = sizeof prefs->folder;
    if (size >= kFolder + kFolderSize && memchr(bytes + kFolder, 0, kFolderSize))
        memcpy(prefs->folder, bytes + kFolder, kFolderSize);
    // Whatever came in, the folder ends inside its field; a field that does already keeps every
    // byte, so that it is stored again exactly as read.
    if (!memchr(prefs->folder, 0, kFolderSize)) prefs->folder[kFolderSize - 1] = 0;
}

bool LoadPreferences(const char* path, Preferences* prefs) {
    platform::FileStream file;
    if (!file.Open(path, "rb")) return false;
    uint8_t bytes[kPreferencesFileSize];
    size_t size = file.Read(bytes, 1, sizeof bytes);
    UnpackPreferences(bytes, size, prefs);
    return true;
}

bool SavePreferences(const char* path, const Preferences& prefs) {
    uint8_t bytes[kPreferencesFileSize];
    PackPreferences(prefs, bytes);
    return platform::ReplaceFileContents(path, bytes, sizeof bytes);
}
