#include "app/desktop/desktop_entry.h"

#include <cstdint>
#include <cstring>

namespace {

// Characters that make an Exec argument need quotes.
constexpr char kReserved[] = " \t\n\"'\\><~|&;$*?#()`";
// Characters that need a backslash inside the quotes.
constexpr char kEscapedInQuotes[] = "\"`$\\";

// Length of the UTF-8 sequence at `p` (at most `left` bytes), 0 when it is not one.
size_t Utf8SequenceLength(const unsigned char* p, size_t left) {
    unsigned char c = p[0];
    size_t length;
    uint32_t code;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        code = c & 0x07;
    } else {
        return 0;
    }
    if (left < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        code = code << 6 | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return length;
}

bool IsEntryText(const std::string& text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        if (p[i] < 0x20 || p[i] == 0x7F) return false;
        size_t length = Utf8SequenceLength(p + i, text.size() - i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace

bool QuoteExecProgram(const std::string& hostPath, std::string* quoted) {
    if (hostPath.empty() || !IsEntryText(hostPath)) return false;
    bool needsQuotes = hostPath.find_first_of(kReserved) != std::string::npos;
    // The Exec rules first: quotes, a backslash before the characters quoting keeps special,
    // and "%%" for a percent sign, which would otherwise start a field code.
    std::string argument;
    if (needsQuotes) argument += '"';
    for (char c : hostPath) {
        if (needsQuotes && strchr(kEscapedInQuotes, c)) argument += '\\';
        argument += c;
        if (c == '%') argument += '%';
    }
    if (needsQuotes) argument += '"';
    // Then the entry's string syntax, in which a backslash is written twice.
    quoted->clear();
    for (char c : argument) {
        if (c == '\\') *quoted += '\\';
        *quoted += c;
    }
    return true;
}

std::string DesktopEntryText(const std::string& execProgram) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Quillet\n"
           "GenericName=Voice Recorder\n"
           "Comment=Record, play back and edit voice recordings\n"
           "Icon=quillet\n"
           "Exec=" +
           execProgram +
           " %f\n"
           "Terminal=false\n"
           "Categories=AudioVideo;Audio;Recorder;\n"
           "MimeType=" +
           kRecordingMimeType +
           ";\n"
           "Keywords=voice;recorder;dictation;memo;\n";
}

bool FindExecValue(const char* text, size_t size, std::string* value) {
    bool inMainGroup = false;
    const char* end = text + size;
    for (const char* start = text; start < end;) {
        const char* newline = static_cast<const char*>(memchr(start, '\n', size_t(end - start)));
        std::string line(start, newline ? newline : end);
        if (!line.empty() && line[0] == '[') {
            inMainGroup = line == "[Desktop Entry]";
        } else if (inMainGroup && line.compare(0, 4, "Exec") == 0) {
            // Blanks around the "=" do not count; "ExecSomething=" is another key.
            size_t at = line.find_first_not_of(" \t", 4);
            if (at != std::string::npos && line[at] == '=') {
                at = line.find_first_not_of(" \t", at + 1);
                *value = at == std::string::npos ? std::string() : line.substr(at);
                return true;
            }
        }
        if (!newline) break;
        start = newline + 1;
    }
    return false;
}

std::string MimePackageText() {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"") +
           kRecordingMimeType +
           "\">\n"
           "    <comment>Quillet recording</comment>\n"
           "    <generic-icon name=\"audio-x-generic\"/>\n"
           "    <glob pattern=\"*.rec\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}
