// The preferences loader on arbitrary files: the folder always ends inside its field, and a
// file of the full size whose folder field holds a zero is stored again byte for byte.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "app/engine/preferences.h"
#include "platform/file_stream.h"
#include "platform/host_path.h"

namespace {

// The scratch file, removed when the fuzzer ends.
struct Scratch {
    std::string path;
    Scratch() {
        // Memory-backed when the system has it: the file is written once per input.
        const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string host = std::string(folder) + "/quillet-fuzz-prefs-" + std::to_string(getpid());
        platform::ProgramPathFromHost(host.c_str(), &path);
    }
    ~Scratch() { platform::DeleteFile(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Scratch scratch;
    const std::string& path = scratch.path;
    {
        platform::FileStream out;
        if (!out.Open(path.c_str(), "wb")) return 0;
        out.Write(data, 1, size);
    }
    Preferences prefs;
    // A folder in memory without a zero must be ended by the load, too.
    if (size > 0 && data[0] & 1) memset(prefs.folder, 'x', sizeof prefs.folder);
    if (!LoadPreferences(path.c_str(), &prefs)) __builtin_trap();
    if (!memchr(prefs.folder, 0, sizeof prefs.folder)) __builtin_trap();

    uint8_t packed[kPreferencesFileSize];
    PackPreferences(prefs, packed);
    if (size >= kPreferencesFileSize && memchr(data + 29, 0, 260) &&
        memcmp(packed, data, kPreferencesFileSize) != 0)
        __builtin_trap();
    return 0;
}
