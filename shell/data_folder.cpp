/*
 * Finds the folder that holds img/ and makes it the working directory. enterDataFolder asks the
 * system for the working directory and the executable's path; findDataFolder tries the first, then
 * the installed folder worked out from the second. chdir follows only when the folder found is not
 * the current one. A failed lookup leaves an empty path, which never counts as a match.
 */
#include "shell/data_folder.h"

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <system_error>

#ifndef CHUTEWISE_DATA_FROM_BIN
#error "CHUTEWISE_DATA_FROM_BIN is the data folder relative to the binary's, from the install dirs"
#endif

namespace fs = std::filesystem;

namespace {

bool holdsGameData(const std::string& folder) {
    std::error_code error;
    return !folder.empty() && fs::is_directory(fs::path(folder) / "img", error);
}

}  // namespace

// Works on the text of the path alone: with ../share/x as the macro, /usr/bin/game gives
// /usr/share/x.
std::string installedDataFolder(const std::string& executable) {
    return (fs::path(executable).parent_path() / CHUTEWISE_DATA_FROM_BIN).lexically_normal();
}

std::optional<std::string> findDataFolder(const std::string& workingDirectory,
                                          const std::string& executable) {
    if (holdsGameData(workingDirectory)) {
        return workingDirectory;
    }
    const std::string installed = installedDataFolder(executable);
    // An empty executable would give a folder relative to the working directory, so it is ruled
    // out.
    if (!executable.empty() && holdsGameData(installed)) {
        return installed;
    }
    return std::nullopt;
}

bool enterDataFolder(std::ostream& err) {
    std::error_code error;
    const std::string workingDirectory = fs::current_path(error).string();
    const std::string executable = fs::read_symlink("/proc/self/exe", error).string();
    const std::optional<std::string> folder = findDataFolder(workingDirectory, executable);
    if (!folder) {
        err << "chutewise: no game data (an img/ folder) in "
            << (workingDirectory.empty() ? "the working directory" : workingDirectory) << " nor in "
            << (executable.empty() ? "the installed data folder" : installedDataFolder(executable))
            << "\n";
        return false;
    }
    if (*folder != workingDirectory && chdir(folder->c_str()) != 0) {
        err << "chutewise: cannot enter the game data folder " << *folder << "\n";
        return false;
    }
    return true;
}
