/*
 * Lists the entries of one folder whose names match a pattern, and reads the attributes of single
 * paths. First splits the pattern at its last backslash into a folder and a name pattern, maps the
 * folder to a host path, opens it and stores the Search. Next then reads entries, skips names that
 * cannot be represented or do not match, and fills FindData through StatHost. GetFileData uses the
 * same StatHost for one path. First calls Close first, so a finder can be reused.
 */
#include "platform/files/find_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/files/wildcard.h"

namespace platform {

// Resetting the pointer that owns this ends the search, because the destructor closes the
// directory.
struct FileFinder::Search {
    DIR* dir = nullptr;
    std::string folder;      // program path of the folder, no trailing backslash
    std::string hostFolder;  // its host path
    std::string pattern;
    ~Search() {
        if (dir) closedir(dir);
    }
};

namespace {

// Attributes, size and times of a host path; false when nothing exists there. A link is
// followed; a dangling link is reported as a system entry.
bool StatHost(const std::string& host, const char* name, FindData* data) {
    struct statx sx;
    uint32_t attributes = 0;
    // The first call follows links. If it fails, a second call that does not follow them succeeds
    // only when the entry is a link that leads nowhere reachable, which is then marked as a system
    // entry.
    if (statx(AT_FDCWD, host.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
        if (statx(AT_FDCWD, host.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME,
                  &sx) != 0)
            return false;
        attributes |= FA_SYSTEM;
    }
    mode_t mode = sx.stx_mode;
    if (S_ISDIR(mode))
        attributes |= FA_DIRECTORY;
    else if (!S_ISREG(mode))
        attributes |= FA_SYSTEM;
    if (!(mode & S_IWUSR)) attributes |= FA_READONLY;
    if (name[0] == '.' && strcmp(name, ".") != 0 && strcmp(name, "..") != 0)
        attributes |= FA_HIDDEN;

    data->attributes = attributes;
    data->size = S_ISDIR(mode) ? 0 : sx.stx_size;
    data->lastWriteTime = sx.stx_mtime.tv_sec;
    // The birth time counts only when the file system put it in stx_mask.
    data->creationTime = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
    return true;
}

}  // namespace

bool GetFileData(const char* programPath, FindData* data) {
    std::string host;
    if (!HostPathFromProgram(programPath, &host)) return false;
    const char* slash = strrchr(programPath, '\\');
    const char* name = slash ? slash + 1 : programPath;
    // The name must fit data->name together with its terminating zero.
    if (strlen(name) >= kMaxPath) return false;
    if (!StatHost(host, name, data)) return false;
    snprintf(data->name, sizeof data->name, "%s", name);
    return true;
}

bool FileFinder::First(const char* programPattern, FindData* data) {
    Close();
    const char* slash = strrchr(programPattern, '\\');
    // A pattern with no backslash has no folder part. For "\*.*" the folder is empty, which maps
    // to "/".
    if (!slash) return false;
    auto search = std::make_unique<Search>();
    search->folder.assign(programPattern, slash - programPattern);
    search->pattern = slash + 1;
    if (!HostPathFromProgram(search->folder.c_str(), &search->hostFolder)) return false;
    search->dir = opendir(search->hostFolder.c_str());
    if (!search->dir) return false;
    // search_ is set only after opendir succeeds, so after a failed First, Next returns false.
    search_ = std::move(search);
    return Next(data);
}

bool FileFinder::Next(FindData* data) {
    if (!search_) return false;
    Search& s = *search_;
    while (const dirent* entry = readdir(s.dir)) {
        const char* name = entry->d_name;
        size_t length = strlen(name);
        // The full program path "folder\name" and its terminating zero must fit.
        if (strchr(name, '\\') || s.folder.size() + 1 + length >= kMaxPath) continue;
        if (!MatchWildcard(s.pattern.c_str(), name)) continue;
        std::string host = s.hostFolder;
        // The root's host folder "/" already ends in a slash.
        if (host.back() != '/') host += '/';
        host += name;
        // A failed stat skips the entry instead of ending the search.
        if (!StatHost(host, name, data)) continue;  // gone since the folder was read
        memcpy(data->name, name, length + 1);
        return true;
    }
    return false;
}

FileFinder::FileFinder() = default;
FileFinder::~FileFinder() = default;

void FileFinder::Close() {
    search_.reset();
}

}  // namespace platform
