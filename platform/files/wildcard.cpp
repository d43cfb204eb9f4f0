#include "platform/files/wildcard.h"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

char Fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Glob match of pattern[0, patternLength) against the name, iterative with one backtrack point
// (the last "*"), so that no pattern costs more than length x length steps.
bool Match(const char* pattern, size_t patternLength, const char* name) {
    size_t p = 0, n = 0;
    size_t starP = SIZE_MAX, starN = 0;
    size_t nameLength = strlen(name);
    while (n < nameLength) {
        if (p < patternLength && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < patternLength && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++p;
            ++n;
        } else if (starP != SIZE_MAX) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < patternLength && pattern[p] == '*') ++p;
    return p == patternLength;
}

}  // namespace

bool MatchWildcard(const char* pattern, const char* name) {
    size_t length = strlen(pattern);
    if (Match(pattern, length, name)) return true;
    return length >= 2 && pattern[length - 2] == '.' && pattern[length - 1] == '*' &&
           Match(pattern, length - 2, name);
}

}  // namespace platform
