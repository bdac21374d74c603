#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "core/save_data.h"

// The settings kept between runs, and where they are kept. Until open() is given a folder,
// or when there is none, the settings live in memory only and nothing is written.
// Several games may share the file: every change reads it again under a lock and is applied
// to what it holds then, so one game never undoes what another saved meanwhile.
class SaveStore {
public:
    // Reads the file in folder and removes temporaries that old interrupted writes left there.
    // A missing file means the defaults. A damaged one means the defaults too, with one line,
    // and is set aside on the next write. A file that can't be read at all is left alone and
    // nothing is written for the rest of the run, with one line. No folder: one line saying
    // the settings won't be kept.
    void open(const std::optional<std::string>& folder);

    // The settings as last read or written: they include what other games had saved then.
    const SaveData& data() const { return data_; }

    // Applies edit, called exactly once, to the settings as the file holds them now, with each
    // best raised to this game's when it is larger; writes the result when it differs from the
    // file. Problems cost one line each; the game goes on with the edited settings in memory.
    void change(const std::function<void(SaveData&)>& edit);

    // The file written to, or empty when the settings are not kept.
    const std::string& path() const { return path_; }

    // How long a change waits for another game to finish its write.
    std::chrono::milliseconds lockPatience{2000};

private:
    // Reads the file for a change, setting aside a damaged one only when it will be replaced.
    // False when nothing may be written.
    bool readForChange(SaveData* fresh, bool* damaged);
    void stopSaving(const std::string& why);

    std::string path_;
    SaveData data_;
};
