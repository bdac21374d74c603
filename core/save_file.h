#pragma once

#include <optional>
#include <string>

#include "core/save_data.h"

// Reading and writing the saved-settings file. Neither prints anything: the caller decides
// what to tell the player.

struct SaveFileRead {
    enum class Outcome { loaded, missing, failed };
    Outcome outcome = Outcome::missing;
    SaveData data;        // the file's data when loaded, the defaults otherwise
    std::string problem;  // why it failed, in a few words
};

// Reads path without ever blocking or reading more than kMaxSaveBytes + 1 bytes: anything
// but a regular file (a folder, a FIFO, a device, a link to one) is refused before reading.
SaveFileRead readSaveFile(const std::string& path);

// Replaces path with data's text atomically: a temporary file in the same folder is written,
// flushed to disk and renamed over path. Makes the folder (and its parents, mode 0700) when
// missing. Nothing on success, otherwise why it failed.
std::optional<std::string> writeSaveFile(const std::string& path, const SaveData& data);
