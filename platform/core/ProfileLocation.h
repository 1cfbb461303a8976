// Where the settings file lives: the registry key
// HKEY_CURRENT_USER\Software\<key>\<app> becomes the file
// <config home>/<key>/<app>.ini, one "[section]" per registry section.
#pragma once

#include <string>

// $XDG_CONFIG_HOME when it is set to an absolute path (a relative one is to
// be ignored), else $HOME/.config, else the password database's home folder
// plus /.config. Empty when no home can be found.
std::string ConfigHomeFolder();

// $XDG_STATE_HOME when it is set to an absolute path, else $HOME/.local/state
// (or the password database's home plus /.local/state): where programs keep
// what they record, such as logs. Empty when no home can be found.
std::string StateHomeFolder();

// Empty when there is no config home or when the key or the application name
// could not be a single file name (empty, ".", "..", a slash, a NUL).
std::string ProfileFilePath(const std::string& registryKey, const std::string& appName);
