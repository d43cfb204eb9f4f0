/*
 * Works out the program's folder and the default recordings folder from $QUILLET_HOME, the XDG
 * folders or the home folder, and creates whichever is chosen. Each candidate is built as a host
 * path joined with "/" and converted to program form only in MadeFolder. ProgramPath then joins a
 * name onto that program-form folder with a backslash. When $QUILLET_HOME is set, both folders are
 * that one folder.
 */
#include "app/desktop/program_paths.h"

#include <cstdlib>

#include "app/desktop/xdg_folders.h"
#include "platform/files/find_file.h"
#include "platform/files/make_folder.h"
#include "platform/host_path.h"
#include "platform/process.h"

namespace {

// $QUILLET_HOME as a host path (relative to the working folder when it is relative); false
// when it is unset or empty.
bool QuilletHome(std::string* hostFolder) {
    const char* value = getenv("QUILLET_HOME");
    if (!value || !*value) return false;
    *hostFolder = value;
    return true;
}

// The program path of a host folder, created when missing.
bool MadeFolder(const std::string& hostFolder, std::string* folder) {
    std::string program;
    if (!platform::ProgramPathFromHost(hostFolder.c_str(), &program) ||
        !platform::MakeFolder(program.c_str()))
        return false;
    *folder = program;
    return true;
}

}  // namespace

bool ProgramFolder(std::string* folder) {
    std::string host;
    if (!QuilletHome(&host)) {
        if (!DataHomeFolder(&host)) return false;
        // Joined in host form; the conversion to a program path happens in MadeFolder.
        host += "/quillet";
    }
    return MadeFolder(host, folder);
}

std::string ProgramPath(const char* name) {
    std::string folder;
    if (!ProgramFolder(&folder)) return "";
    std::string path = folder + '\\' + name;
    // An over-long path gives "" rather than a cut-off name, so callers never open the wrong file.
    if (path.size() >= platform::kMaxPath) return "";
    return path;
}

bool DefaultRecordingsFolder(std::string* folder) {
    std::string host;
    if (QuilletHome(&host)) return MadeFolder(host, folder);
    std::string music, musicFolder;
    // The music folder is used only when it already exists, and only "Quillet" inside it is
    // created. A user-dirs line that names a missing folder therefore falls back to ~/Quillet.
    if (MusicFolder(&music) && platform::ProgramPathFromHost(music.c_str(), &musicFolder) &&
        FolderExists(musicFolder.c_str()) && MadeFolder(music + "/Quillet", folder))
        return true;
    std::string home;
    return platform::HomeFolder(&home) && MadeFolder(home + "/Quillet", folder);
}

bool FolderExists(const char* path) {
    platform::FindData data;
    return platform::GetFileData(path, &data) && (data.attributes & platform::FA_DIRECTORY);
}
