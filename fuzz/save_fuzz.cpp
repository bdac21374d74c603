// Bytes as the saved-settings file: read from disk as the game reads it, and parsed. The file
// and the text must agree, and whatever is accepted must be exactly what the game writes
// for those settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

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
    const std::optional<SaveData> parsed = parseSaveData(text, &problem);
    if (!parsed && problem.empty()) {
        std::abort();  // a refusal always says why
    }
    if (parsed &&
        (formatSaveData(*parsed) != text || parsed->best < 0 || parsed->best > kMaxSavedBest)) {
        std::abort();
    }

    const SaveFileRead read = readSaveFile(scratch().write("settings", data, size));
    const bool loaded = read.outcome == SaveFileRead::Outcome::loaded;
    if (loaded != parsed.has_value() || (loaded && read.data != *parsed) ||
        (!loaded && (read.outcome != SaveFileRead::Outcome::failed || read.problem.empty() ||
                     read.data != SaveData{}))) {
        std::abort();
    }
    return 0;
}
