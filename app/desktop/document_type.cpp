#include "app/desktop/document_type.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/desktop/desktop_entry.h"
#include "app/desktop/read_small_file.h"
#include "app/desktop/xdg_folders.h"
#include "platform/executable_path.h"
#include "platform/file_stream.h"
#include "platform/files/make_folder.h"
#include "platform/files/replace_contents.h"
#include "platform/host_path.h"
#include "platform/process.h"
#include "platform/resources.h"

namespace {

constexpr size_t kMaxEntryBytes = 64 * 1024;
constexpr size_t kMaxIconBytes = 4 * 1024 * 1024;
constexpr int kWindowIconId = 120;
constexpr int kUpdateToolTimeoutMs = 10000;
// The sizes the program's icon is installed in (share/icons/hicolor/NxN/apps/quillet.png).
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The host path of the executable to name in the entry.
bool ExecutableHostPath(const char* given, std::string* host) {
    std::string program;
    if (given && strchr(given, '/')) {
        if (!platform::ProgramPathFromHost(given, &program)) program.clear();
    } else if (given && given[0] == '\\') {
        program = given;
    }
    if (!program.empty() && platform::HostPathFromProgram(program.c_str(), host)) return true;
    return platform::ExecutablePath(host);
}

// The folder part of a program path ("" for a file in the root).
std::string ParentOf(const std::string& path) {
    size_t cut = path.rfind('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// Writes a whole file, making its folder first.
bool WriteWholeFile(const std::string& path, const void* data, size_t size) {
    return platform::MakeFolder(ParentOf(path).c_str()) &&
           platform::ReplaceFileContents(path.c_str(), data, size);
}

// Writes the file unless it holds exactly these bytes already. `*written` tells whether it
// did; false when a needed write failed.
bool WriteIfDifferent(const std::string& path, const std::string& contents, bool* written) {
    std::string existing;
    *written = false;
    if (ReadSmallFile(path.c_str(), contents.size() + 1, &existing) && existing == contents)
        return true;
    *written = WriteWholeFile(path, contents.data(), contents.size());
    return *written;
}

// Width of a square PNG image, 0 when the bytes are not one.
int SquarePngSize(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 24 || memcmp(data, kSignature, 8) != 0 || memcmp(data + 12, "IHDR", 4) != 0)
        return 0;
    auto be32 = [](const uint8_t* p) {
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    };
    uint32_t width = be32(data + 16), height = be32(data + 20);
    return width == height && width >= 1 && width <= 1024 ? int(width) : 0;
}

std::string IconPath(const std::string& themeFolder, int size) {
    char relative[64];
    snprintf(relative, sizeof relative, "\\%dx%d\\apps\\quillet.png", size, size);
    return themeFolder + relative;
}

// The icons installed with the executable (<prefix>/bin/quillet with
// <prefix>/share/icons/hicolor), else the window icon built into the program, go into the
// user's hicolor theme.
void CopyIcons(const std::string& executable, const std::string& dataFolder) {
    std::string userTheme = dataFolder + "\\icons\\hicolor";
    std::string prefix = ParentOf(ParentOf(executable));
    bool written = false;
    int copied = 0;
    for (int size : kIconSizes) {
        std::string icon;
        if (!ReadSmallFile(IconPath(prefix + "\\share\\icons\\hicolor", size).c_str(),
                           kMaxIconBytes, &icon) ||
            SquarePngSize(reinterpret_cast<const uint8_t*>(icon.data()), icon.size()) != size)
            continue;
        WriteIfDifferent(IconPath(userTheme, size), icon, &written);
        ++copied;
    }
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    if (copied > 0 ||
        !platform::FindResource(nullptr, platform::kIconResource, kWindowIconId, &data, &dataSize))
        return;
    if (int size = SquarePngSize(data, dataSize)) {
        std::string icon(reinterpret_cast<const char*>(data), dataSize);
        WriteIfDifferent(IconPath(userTheme, size), icon, &written);
    }
}

void RunUpdateTool(const char* tool, const std::string& folder) {
    std::string toolPath, hostFolder;
    if (!platform::FindProgramOnPath(tool, &toolPath) ||
        !platform::HostPathFromProgram(folder.c_str(), &hostFolder))
        return;
    const char* argv[] = {toolPath.c_str(), hostFolder.c_str(), nullptr};
    platform::RunProgram(argv, kUpdateToolTimeoutMs);
}

}  // namespace

int RegisterDocumentType(const char* executablePath) {
    std::string executableHost, quoted, dataHost, dataFolder, executable;
    if (!ExecutableHostPath(executablePath, &executableHost) ||
        !QuoteExecProgram(executableHost, &quoted) || !DataHomeFolder(&dataHost) ||
        !platform::ProgramPathFromHost(dataHost.c_str(), &dataFolder))
        return 0;

    // The entry is left alone while it runs this executable, so that a user's own changes to
    // it stay.
    std::string applications = dataFolder + "\\applications";
    std::string entryPath = applications + "\\quillet.desktop";
    std::string entry, exec;
    bool entryCurrent = ReadSmallFile(entryPath.c_str(), kMaxEntryBytes, &entry) &&
                        FindExecValue(entry.data(), entry.size(), &exec) && exec == quoted + " %f";
    bool entryWritten = false;
    if (!entryCurrent) {
        std::string text = DesktopEntryText(quoted);
        entryWritten = WriteWholeFile(entryPath, text.data(), text.size());
    }

    std::string mime = dataFolder + "\\mime";
    bool packageWritten = false;
    bool packageCurrent =
        WriteIfDifferent(mime + "\\packages\\quillet.xml", MimePackageText(), &packageWritten);

    if (platform::ProgramPathFromHost(executableHost.c_str(), &executable))
        CopyIcons(executable, dataFolder);

    // The tools also run when a cache they make is missing, for a start that wrote the files
    // while the tools were not installed.
    if (packageWritten || !platform::FileExists((mime + "\\mime.cache").c_str()))
        RunUpdateTool("update-mime-database", mime);
    if (entryWritten || !platform::FileExists((applications + "\\mimeinfo.cache").c_str()))
        RunUpdateTool("update-desktop-database", applications);
    return (entryCurrent || entryWritten) && packageCurrent ? 1 : 0;
}
