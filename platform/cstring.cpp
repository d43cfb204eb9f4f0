/*
 * Converts between the byte text and wide characters one unit at a time, and formats through a
 * fixed stack buffer.
 */
#include "platform/cstring.h"

#include <cstdarg>
#include <cstdio>

void CString::AssignWide(const wchar_t* text) {
    text_.clear();
    if (!text) return;
    for (; *text; ++text) {
        wchar_t c = *text;
        text_.push_back(c >= 0 && c <= 255 ? static_cast<char>(c) : '?');
    }
}

void CString::Format(const char* format, ...) {
    char buffer[8257];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // A negative result means an encoding error and leaves the text empty; otherwise vsnprintf has
    // cut and terminated longer output.
    text_ = n < 0 ? "" : buffer;
}

const wchar_t* CString::Wide() {
    wide_.clear();
    // Bytes widen as unsigned, so byte 200 becomes 200 rather than -56.
    for (unsigned char c : text_) wide_.push_back(static_cast<wchar_t>(c));
    return wide_.c_str();
}
