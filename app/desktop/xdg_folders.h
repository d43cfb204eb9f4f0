// The user's base folders as the XDG base-directory and user-dirs conventions define them, as
// host paths. Relative values of the environment variables are ignored, as the conventions say.
#pragma once

#include <string>

// $XDG_DATA_HOME, else ~/.local/share. False without a home folder.
bool DataHomeFolder(std::string* hostFolder);
// $XDG_CONFIG_HOME, else ~/.config. False without a home folder.
bool ConfigHomeFolder(std::string* hostFolder);
// The user's music folder from $XDG_CONFIG_HOME/user-dirs.dirs (see user_dirs.h). False when
// the file does not name one, or names the home folder.
bool MusicFolder(std::string* hostFolder);
