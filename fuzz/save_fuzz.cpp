// Bytes as the saved-settings file: read from disk as the game reads it, and parsed. The file
// and the text must agree, a regular file is never unreadable, and whatever is accepted must
// be written back as text that reads as the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/save_data.h"
#include "core/save_file.h"
#include "fuzz_support.h"

namespace {

fuzzsupport::ScratchFolder& scratch() {
    static fuzzsupport::ScratchFolder folder;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    std::vector<RefusedSetting> refused;
    const std::optional<SaveData> parsed = parseSaveData(text, &problem, &refused);
    if (!parsed && problem.empty()) {
        std::abort();  // a refusal always says why
    }
    if (parsed) {
        // What is written for accepted settings fits and reads back as the same settings;
        // only unknown lines at the end may be left out to make it fit.
        const std::string written = formatSaveData(*parsed);
        const std::optional<SaveData> back = parseSaveData(written);
        if (!back || back->best != parsed->best || back->muted != parsed->muted ||
            parsed->otherLines.compare(0, back->otherLines.size(), back->otherLines) != 0 ||
            written.size() > kMaxSaveBytes || parsed->best < 0 || parsed->best > kMaxSavedBest) {
            std::abort();
        }
    }

    const SaveFileRead read = readSaveFile(scratch().write("settings", data, size));
    using Outcome = SaveFileRead::Outcome;
    const bool loaded = read.outcome == Outcome::loaded;
    if (loaded != parsed.has_value() || (loaded && read.data != *parsed) ||
        (!loaded &&
         (read.outcome != Outcome::damaged || read.problem.empty() || read.data != SaveData{}))) {
        std::abort();
    }
    return 0;
}
