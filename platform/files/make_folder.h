// Creating folders on program paths (see host_path.h).
#pragma once

namespace platform {

// Creates the folder and any missing parents (permissions 0777 less the umask). True when the
// path is a folder afterwards, also when it was one already; false when a component is a file
// or cannot be created, or the path cannot be mapped.
bool MakeFolder(const char* programPath);

}  // namespace platform
