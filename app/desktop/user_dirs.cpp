#include "app/desktop/user_dirs.h"

#include <cstring>

namespace {

// A line's text with a read position; the end is the line's end.
struct Cursor {
    const char* at;
    const char* end;

    bool Skip(const char* literal) {
        size_t length = strlen(literal);
        if (size_t(end - at) < length || memcmp(at, literal, length) != 0) return false;
        at += length;
        return true;
    }
    void SkipBlanks() {
        while (at < end && (*at == ' ' || *at == '\t')) ++at;
    }
};

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The folder one line sets for `key`: 1 with `*folder` set, 0 when the line does not set the
// key, -1 when it sets it to the home folder.
int ParseLine(Cursor line, const char* key, const std::string& home, std::string* folder) {
    line.SkipBlanks();
    if (!line.Skip(key)) return 0;
    line.SkipBlanks();
    if (!line.Skip("=")) return 0;
    line.SkipBlanks();
    if (!line.Skip("\"")) return 0;
    std::string value;
    if (line.Skip("$HOME")) {
        if (line.at < line.end && *line.at != '/' && *line.at != '"') return 0;
        value = home;
    } else if (line.at >= line.end || *line.at != '/') {
        return 0;  // neither "$HOME..." nor an absolute path
    }
    for (;; ++line.at) {
        if (line.at >= line.end || *line.at == 0) return 0;  // no closing quote
        char c = *line.at;
        if (c == '"') break;
        if (c == '\\') {
            if (++line.at >= line.end || *line.at == 0) return 0;
            c = *line.at;
        }
        value += c;
    }
    value = WithoutTrailingSlashes(value);
    if (value == WithoutTrailingSlashes(home)) return -1;
    *folder = value;
    return 1;
}

}  // namespace

bool FindUserDir(const char* text, size_t size, const char* key, const std::string& home,
                 std::string* hostFolder) {
    if (!key || !*key) return false;
    int found = 0;
    std::string folder;
    const char* end = text + size;
    for (const char* start = text; start < end;) {
        const char* newline = static_cast<const char*>(memchr(start, '\n', size_t(end - start)));
        const char* lineEnd = newline ? newline : end;
        std::string lineFolder;
        int result = ParseLine(Cursor{start, lineEnd}, key, home, &lineFolder);
        if (result != 0) {
            found = result;
            folder = lineFolder;
        }
        if (!newline) break;
        start = newline + 1;
    }
    if (found != 1) return false;
    *hostFolder = folder;
    return true;
}
