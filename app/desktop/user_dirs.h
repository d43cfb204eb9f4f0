// The user's special folders as the XDG user-dirs convention keeps them in
// $XDG_CONFIG_HOME/user-dirs.dirs: shell-style lines such as
//     XDG_MUSIC_DIR="$HOME/Music"
// whose value is "$HOME" with an optional "/rest", or an absolute path, in double quotes with
// backslash escapes. Other lines, comments and malformed lines are passed over.
#pragma once

#include <cstddef>
#include <string>

// Host path of the folder that `key` (e.g. "XDG_MUSIC_DIR") names in `size` bytes of such a
// file, the last line setting the key winning; "$HOME" is replaced by `home`. False when no
// line sets the key, or the value is the home folder itself, which the convention uses to say
// that the user has no such folder.
bool FindUserDir(const char* text, size_t size, const char* key, const std::string& home,
                 std::string* hostFolder);
