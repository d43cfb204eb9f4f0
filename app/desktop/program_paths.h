// Where the program keeps its own files and where recordings go by default. All paths are in
// the program's path form (see platform/host_path.h).
//
// The program's folder holds the preferences ("QLPREFS.DAT") and the clipboard file
// ("clipboard.dat"); it lies in the user's data folder so that the program works when it is
// installed read-only. Recordings are files a person wants to find, so by default they go to
// the user's music folder.
#pragma once

#include <string>

// The program's folder: $QUILLET_HOME, else $XDG_DATA_HOME/quillet (default
// ~/.local/share/quillet), created (with parents) when missing. False when it cannot be found
// or created.
bool ProgramFolder(std::string* folder);

// The program's folder, a backslash and `name` (at most 259 bytes); "" when that does not fit
// or there is no program folder.
std::string ProgramPath(const char* name);

// The default recordings folder: with $QUILLET_HOME set, that folder; else "Quillet" in the
// user's music folder (see xdg_folders.h) when there is one, else ~/Quillet; created when
// missing. False when none can be made.
bool DefaultRecordingsFolder(std::string* folder);

// True when `path` names a folder (or a link to one).
bool FolderExists(const char* path);
