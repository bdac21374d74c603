#pragma once

#include <optional>
#include <string>
#include <vector>

// The folder the game keeps its saved settings in: $XDG_DATA_HOME/chutewise, or
// $HOME/.local/share/chutewise when XDG_DATA_HOME is unset, empty or relative (a relative
// one is invalid and ignored). Nothing when neither gives an absolute path.
std::optional<std::string> saveFolder(const char* xdgDataHome, const char* home);

// saveFolder for this process's environment.
std::optional<std::string> saveFolderFromEnvironment();

// The settings file inside that folder.
std::string saveFilePath(const std::string& folder);

// The top-ten tables' file inside that folder.
std::string scoresFilePath(const std::string& folder);

// The names of every file the game saves in that folder.
const std::vector<std::string>& savedFileNames();
