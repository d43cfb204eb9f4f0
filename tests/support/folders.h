// Path and folder helpers for tests that check what a file operation leaves behind.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace test {

// Program path of a host path; fails the test when the name cannot be represented.
std::string ProgramPath(const std::string& hostPath);

// Names in a host folder, sorted, without "." and "..".
std::vector<std::string> ListFolder(const std::string& hostFolder);

// Creates folders below `base` until the host path is exactly `length` bytes long (at least 2
// more than `base`) and returns it; fails the test when it cannot.
std::string MakeFolderOfLength(const std::string& base, size_t length);

}  // namespace test
