#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "core/save_data.h"
#include "core/save_file_calls.h"

// Reading, setting aside and writing the saved-settings file. Nothing here prints: the
// caller decides what to tell the player.

struct SaveFileRead {
    enum class Outcome {
        loaded,      // read and parsed, though single settings may have been refused
        missing,     // nothing at the path
        damaged,     // a regular file that was read and could not be used as a whole
        unreadable,  // it could not be read at all: it must be left as it is
    };
    Outcome outcome = Outcome::missing;
    SaveData data;                        // the file's data when loaded, the defaults otherwise
    std::vector<RefusedSetting> refused;  // settings that fell back to their defaults
    std::string problem;                  // why it was damaged or unreadable, in a few words
};

// Reads path without ever blocking or reading more than kMaxSaveBytes + 1 bytes: anything
// but a regular file (a folder, a FIFO, a device, a link to one) is unreadable, refused
// before reading. A regular file over the size bound is damaged.
SaveFileRead readSaveFile(const std::string& path);

// Moves a damaged file out of the way under the first free name of path.bad, path.2.bad,
// path.3.bad and so on, never over an earlier one. The new name, or nothing when it failed.
std::optional<std::string> setAsideSaveFile(const std::string& path);

// Replaces path with data's text atomically: a temporary file in the same folder is written,
// flushed to disk and renamed over path. Nothing on success, otherwise why it failed.
std::optional<std::string> writeSaveFile(const std::string& path, const SaveData& data);

// The same for any file of ours: bytes replace path whole or not at all.
std::optional<std::string> writeFileAtomically(const std::string& path, const std::string& bytes);

// Makes folder and its missing parents, mode 0700. Nothing on success, otherwise why not.
std::optional<std::string> makeSaveFolder(const std::string& folder);

namespace SaveFile::detail {
// How readSaveFile opens and reads the file; never null. Tests put their own in its place.
extern SaveFileCalls* calls;
}  // namespace SaveFile::detail
