// The readers of the desktop's text files on arbitrary bytes: the user-dirs file and the Exec
// line of a desktop entry, and the quoting of a program path for an entry.
#include <cstdint>
#include <cstring>
#include <string>

#include "app/desktop/desktop_entry.h"
#include "app/desktop/user_dirs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    std::string folder;
    if (FindUserDir(text, size, "XDG_MUSIC_DIR", "/home/ann", &folder)) {
        // A folder found is absolute, holds no line break and is never the home folder.
        if (folder.empty() || folder[0] != '/' || folder.find('\n') != std::string::npos ||
            folder == "/home/ann")
            __builtin_trap();
    }
    std::string exec;
    if (FindExecValue(text, size, &exec) && exec.find('\n') != std::string::npos) __builtin_trap();

    // A path that can be named reads back from the entry as the line written.
    std::string quoted;
    if (QuoteExecProgram(std::string(text, size), &quoted)) {
        std::string entry = DesktopEntryText(quoted);
        if (!FindExecValue(entry.data(), entry.size(), &exec) || exec != quoted + " %f")
            __builtin_trap();
    }
    return 0;
}
