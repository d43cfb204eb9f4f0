// Directory search in the program's path form: the entries of one folder whose names match a
// pattern, with their attributes, sizes and times.
//
// Only names the program can represent are reported: a host name holding a backslash (the
// program's separator) or one whose full program path would not fit kMaxPath is skipped, never
// cut into what could be another file's name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/files/file_attributes.h"
#include "platform/host_path.h"

namespace platform {

struct FindData {
    uint32_t attributes = 0;    // FA_ bits
    int64_t creationTime = 0;   // seconds since 1970 (UTC): the birth time where the file
                                // system records it, else the last change of the contents
    int64_t lastWriteTime = 0;  // seconds since 1970 (UTC)
    uint64_t size = 0;          // bytes; 0 for folders
    char name[kMaxPath] = {};   // the entry's name alone
};

// Attributes, size and times of one file or folder; false when it does not exist or the path
// cannot be mapped. The name is the path's last component ("" for the root).
bool GetFileData(const char* programPath, FindData* data);

// One search. Usage: First("\home\ann\rec\*.rec", &data), then Next(&data) until false. The
// folder's "." and ".." entries are reported like the others (callers skip them).
class FileFinder {
  public:
    FileFinder();
    ~FileFinder();
    FileFinder(const FileFinder&) = delete;
    FileFinder& operator=(const FileFinder&) = delete;

    // `programPattern` is a folder's program path, a backslash and a name pattern (see
    // MatchWildcard); "\*.*" searches the root. False when the folder cannot be read or holds
    // no matching entry.
    bool First(const char* programPattern, FindData* data);
    // The next matching entry; false at the end.
    bool Next(FindData* data);
    void Close();

  private:
    struct Search;
    std::unique_ptr<Search> search_;
};

}  // namespace platform
