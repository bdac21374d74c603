#include "core/save_store.h"

#include "core/output_lines.h"
#include "core/save_file.h"
#include "core/save_location.h"

namespace {
void report(const std::string& line) {
    OutputLines::say(line);
}
}  // namespace

void SaveStore::open(const std::optional<std::string>& folder) {
    data_ = SaveData{};
    path_.clear();
    if (!folder) {
        report("Best score and sound setting won't be kept: no HOME or XDG_DATA_HOME");
        return;
    }
    path_ = saveFilePath(*folder);
    const SaveFileRead read = readSaveFile(path_);
    if (read.outcome == SaveFileRead::Outcome::failed) {
        report("Couldn't read saved settings " + path_ + ": " + read.problem +
               "; starting with no best score");
        return;
    }
    data_ = read.data;
}

void SaveStore::update(const SaveData& next) {
    if (next == data_) {
        return;
    }
    data_ = next;
    if (path_.empty()) {
        return;
    }
    if (const auto problem = writeSaveFile(path_, data_)) {
        report("Couldn't save settings to " + path_ + ": " + *problem);
    }
}
