/*
 * Keeps the settings in memory and in step with a file that other games may also write. Opening
 * decides whether there is a path to save to, and an empty path_ from then on means memory only.
 * Each change with a path takes the lock, reads the file again, merges the bests, applies the edit
 * and writes the result if it differs.
 */
#include "core/save_store.h"

#include <algorithm>
#include <ctime>

#include "core/output_lines.h"
#include "core/save_file.h"
#include "core/save_location.h"
#include "core/save_lock.h"
#include "core/stale_temporaries.h"

namespace {

void report(const std::string& line) {
    OutputLines::say(line);
}

const SaveKey* keyNamed(const std::string& name) {
    for (const SaveKey& key : saveKeys()) {
        if (name == key.name) {
            return &key;
        }
    }
    return nullptr;
}

}  // namespace

void SaveStore::open(const std::optional<std::string>& folder) {
    // Both members are reset first, so the early returns below leave default settings and no path.
    data_ = SaveData{};
    path_.clear();
    if (!folder) {
        report("Best score and sound setting won't be kept: no HOME or XDG_DATA_HOME");
        return;
    }
    removeStaleTemporaries(*folder, savedFileNames(), std::time(nullptr), kStaleTemporarySeconds);
    const std::string path = saveFilePath(*folder);
    const SaveFileRead read = readSaveFile(path);
    switch (read.outcome) {
        // Returning before path_ is set keeps later changes in memory, so the file is never
        // replaced. The damaged and missing cases go on to set it.
        case SaveFileRead::Outcome::unreadable:
            report("Couldn't read saved settings " + path + ": " + read.problem +
                   "; starting with no best score and saving nothing this run");
            return;
        case SaveFileRead::Outcome::damaged:
            report("Couldn't read saved settings " + path + ": " + read.problem +
                   "; starting with no best score");
            break;
        case SaveFileRead::Outcome::missing:
            break;
        case SaveFileRead::Outcome::loaded:
            for (const RefusedSetting& refused : read.refused) {
                const SaveKey* key = keyNamed(refused.key);
                report("Couldn't use saved setting " + refused.key + " in " + path + ": " +
                       refused.why + "; using " + std::to_string(key ? key->fallback : 0));
            }
            data_ = read.data;
            break;
    }
    path_ = path;
}

void SaveStore::stopSaving(const std::string& why) {
    // The message needs path_, so it is reported before the path is cleared.
    report("Couldn't read saved settings " + path_ + ": " + why + "; saving nothing more this run");
    path_.clear();
}

bool SaveStore::readForChange(SaveData* fresh, bool* damaged) {
    const SaveFileRead read = readSaveFile(path_);
    *damaged = read.outcome == SaveFileRead::Outcome::damaged;
    if (read.outcome == SaveFileRead::Outcome::unreadable) {
        stopSaving(read.problem);
        return false;
    }
    *fresh = read.data;
    return true;
}

void SaveStore::change(const std::function<void(SaveData&)>& edit) {
    if (path_.empty()) {
        edit(data_);
        return;
    }
    std::string problem;
    // Held until this function returns, so it covers the reading, the setting aside and the
    // writing.
    std::optional<SaveLock> lock = SaveLock::acquireWithFolder(path_, lockPatience, &problem);
    if (!lock) {
        report("Couldn't save settings to " + path_ + ": " + problem);
        edit(data_);
        return;
    }

    SaveData onDisk;
    bool damaged = false;
    if (!readForChange(&onDisk, &damaged)) {
        edit(data_);
        return;
    }
    // Starting from the file keeps what other games saved; of this game's own values only the
    // bests are carried over. With 40 in the file and 55 in memory, next gets 55, and that
    // difference alone is enough to cause a write.
    SaveData next = onDisk;
    for (const SaveKey& key : saveKeys()) {
        if (key.keepsLarger) {
            key.set(next, std::max(key.get(next), key.get(data_)));
        }
    }
    edit(next);
    data_ = next;
    // A damaged file reads as the defaults here, so it stays where it is while the result is still
    // the defaults.
    if (next == onDisk) {
        return;
    }
    if (damaged) {
        // This must come before the write, whose rename would replace the damaged file.
        const std::optional<std::string> asideAs = setAsideSaveFile(path_);
        if (!asideAs) {
            stopSaving("damaged, and it could not be set aside");
            return;
        }
        report("Set damaged saved settings " + path_ + " aside as " + *asideAs);
    }
    if (const auto failed = writeSaveFile(path_, data_)) {
        report("Couldn't save settings to " + path_ + ": " + *failed);
    }
}
