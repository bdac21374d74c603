#pragma once

#include <optional>
#include <string>

#include "core/save_data.h"

// The settings kept between runs, and where they are kept. Until open() is given a folder,
// or when there is none, the settings live in memory only and nothing is written.
class SaveStore {
public:
    // Reads the file in folder. A missing file means the defaults; a file that can't be used
    // means the defaults too, with one line on standard output. No folder: one line saying
    // the settings won't be kept.
    void open(const std::optional<std::string>& folder);

    const SaveData& data() const { return data_; }

    // Takes next as the current settings and writes the file when they changed. A failed
    // write is reported with one line; the game goes on with the new settings in memory.
    void update(const SaveData& next);

    // The file written to, or empty when the settings are not kept.
    const std::string& path() const { return path_; }

private:
    std::string path_;
    SaveData data_;
};
