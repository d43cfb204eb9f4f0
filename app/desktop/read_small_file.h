// Reading a small file whole, with a bound on its size.
#pragma once

#include <cstddef>
#include <string>

// The first `maxBytes` bytes of the file at the program path `path` (all of a shorter file).
// False when the file cannot be opened.
bool ReadSmallFile(const char* path, size_t maxBytes, std::string* text);
