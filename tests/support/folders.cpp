/*
 * Implements folder helpers that fail the current test instead of returning errors. They convert
 * host paths to program paths, list a folder's names in sorted order, and build nested folders
 * until a path reaches an exact length.
 */
#include "support/folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/host_path.h"

namespace test {

std::string ProgramPath(const std::string& hostPath) {
    std::string path;
    EXPECT_TRUE(platform::ProgramPathFromHost(hostPath.c_str(), &path)) << hostPath;
    // On refusal the path stays empty, because the conversion leaves its output unchanged.
    return path;
}

std::vector<std::string> ListFolder(const std::string& hostFolder) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code form does not throw. On error the loop sees no entries, and the check below
    // fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(hostFolder, error)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_FALSE(error) << hostFolder << ": " << error.message();
    std::sort(names.begin(), names.end());
    return names;
}

std::string MakeFolderOfLength(const std::string& base, size_t length) {
    std::string folder = base;
    while (folder.size() < length) {
        size_t remaining = length - folder.size();
        // "/" and a name of up to 100 bytes, leaving either nothing or room for another.
        size_t part = remaining - 1 <= 100 ? remaining - 1 : std::min<size_t>(100, remaining - 3);
        folder += "/" + std::string(part, 'd');
        std::error_code error;
        std::filesystem::create_directory(folder, error);
        EXPECT_FALSE(error) << folder << ": " << error.message();
    }
    EXPECT_EQ(folder.size(), length);
    return folder;
}

}  // namespace test
