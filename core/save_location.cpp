/*
 * Works out where saved files go from two environment values, taking the first that is an absolute
 * path. It builds names only and touches no disk.
 */
#include "core/save_location.h"

#include <cstdlib>

namespace {
// getenv gives null for an unset variable, so that is tested first; an empty string fails on its
// first character.
bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}
}  // namespace

std::optional<std::string> saveFolder(const char* xdgDataHome, const char* home) {
    if (isAbsolute(xdgDataHome)) {
        return std::string(xdgDataHome) + "/chutewise";
    }
    if (isAbsolute(home)) {
        return std::string(home) + "/.local/share/chutewise";
    }
    return std::nullopt;
}

std::optional<std::string> saveFolderFromEnvironment() {
    return saveFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

namespace {
constexpr const char* kSettingsName = "settings";
}  // namespace

std::string saveFilePath(const std::string& folder) {
    return folder + "/" + kSettingsName;
}

const std::vector<std::string>& savedFileNames() {
    static const std::vector<std::string> names = {kSettingsName, "last-game.replay"};
    return names;
}
