#pragma once

#include <iosfwd>
#include <string>

// --replay FILE: reads the replay before the game moves into its data folder (FILE may be
// relative to where the player is) and makes it what the window shows first. False, after one
// line on err, when it can't be played: missing, damaged, or from another game version or mode.
bool loadWatchedReplay(const std::string& path, std::ostream& err);
