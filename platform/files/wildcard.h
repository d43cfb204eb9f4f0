// File name patterns as the program writes them ("*.rec", "*.*", "clip?.dat").
#pragma once

namespace platform {

// True when the name matches the pattern: "*" stands for any run of characters, "?" for one,
// letters compare without regard to case. A pattern ending in ".*" also matches the name
// without that extension, so "*.*" matches every name, dotted or not.
bool MatchWildcard(const char* pattern, const char* name);

}  // namespace platform
