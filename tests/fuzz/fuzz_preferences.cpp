// The preferences loader on arbitrary files: the folder always ends inside its field, and a
// file of the full size whose folder field holds a zero is stored again byte for byte.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "app/engine/preferences.h"
#include "platform/file_stream.h"
#include "platform/host_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        std::string host = "/tmp/quillet-fuzz-prefs-" + std::to_string(getpid());
        std::string program;
        platform::ProgramPathFromHost(host.c_str(), &program);
        return program;
    }();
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
