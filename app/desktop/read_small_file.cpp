/*
 * Reads a file in 4 KB chunks up to a byte cap, so a large file is cut short and never loaded
 * whole.
 */
#include "app/desktop/read_small_file.h"

#include "platform/file_stream.h"

bool ReadSmallFile(const char* path, size_t maxBytes, std::string* text) {
    platform::FileStream file;
    if (!file.Open(path, "rb")) return false;
    text->clear();
    char chunk[4096];
    while (text->size() < maxBytes) {
        size_t want = maxBytes - text->size();
        size_t got = file.Read(chunk, 1, want < sizeof chunk ? want : sizeof chunk);
        // A zero read ends the loop at end of file or on a read error, and the function still
        // returns true.
        if (got == 0) break;
        text->append(chunk, got);
    }
    return true;
}
