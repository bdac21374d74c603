#pragma once

#include <iosfwd>
#include <optional>
#include <string>

// The game reads "./img/...", "./sounds/..." and "ARIBLK.TTF" relative to the working
// directory. Rather than prefix every path, the game moves into its data folder at start:
// the working directory itself when it holds img/ (the build's game folder), else the
// installed folder found from the executable's own place.

// The installed data folder for an executable at this path (bin/ -> share/chutewise).
std::string installedDataFolder(const std::string& executable);

// The folder to read from: workingDirectory when it holds img/, else the installed folder of
// the executable when that holds img/; nothing when neither does.
std::optional<std::string> findDataFolder(const std::string& workingDirectory,
                                          const std::string& executable);

// Changes into the data folder of this process (/proc/self/exe). When there is none, or it
// cannot be entered, writes one line naming where it looked on err and returns false.
bool enterDataFolder(std::ostream& err);
