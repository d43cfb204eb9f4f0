#include "app/desktop/xdg_folders.h"

#include <cstdlib>

#include "app/desktop/read_small_file.h"
#include "app/desktop/user_dirs.h"
#include "platform/host_path.h"
#include "platform/process.h"

namespace {

// The user-dirs file holds a handful of short lines; more than this is not one.
constexpr size_t kMaxUserDirsBytes = 64 * 1024;

// $variable when it holds an absolute path, else the home folder and `underHome`.
bool BaseFolder(const char* variable, const char* underHome, std::string* hostFolder) {
    const char* value = getenv(variable);
    if (value && value[0] == '/') {
        *hostFolder = value;
        return true;
    }
    std::string home;
    if (!platform::HomeFolder(&home)) return false;
    *hostFolder = home + underHome;
    return true;
}

}  // namespace

bool DataHomeFolder(std::string* hostFolder) {
    return BaseFolder("XDG_DATA_HOME", "/.local/share", hostFolder);
}

bool ConfigHomeFolder(std::string* hostFolder) {
    return BaseFolder("XDG_CONFIG_HOME", "/.config", hostFolder);
}

bool MusicFolder(std::string* hostFolder) {
    std::string config, home, file, text;
    if (!ConfigHomeFolder(&config) || !platform::HomeFolder(&home)) return false;
    if (!platform::ProgramPathFromHost((config + "/user-dirs.dirs").c_str(), &file)) return false;
    if (!ReadSmallFile(file.c_str(), kMaxUserDirsBytes, &text)) return false;
    return FindUserDir(text.data(), text.size(), "XDG_MUSIC_DIR", home, hostFolder);
}
