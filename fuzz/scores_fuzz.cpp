// Bytes as the scores file: parsed, and read from disk as the game reads it. A refusal says
// why; whatever is accepted holds only well-formed tables and is written back as text that
// reads as the same tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/save_file.h"
#include "core/score_tables.h"
#include "fuzz_support.h"

namespace {

fuzzsupport::ScratchFolder& scratch() {
    static fuzzsupport::ScratchFolder folder;
    return folder;
}

bool wellFormed(const ScoreTables& scores) {
    for (const auto& [key, table] : scores.tables) {
        if (table.empty() || table.size() > kScoreTableSize) {
            return false;
        }
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (!isScoreName(table[i].name) || table[i].count < 0 ||
                (i > 0 && table[i - 1].count < table[i].count)) {
                return false;
            }
        }
    }
    return scores.lastName.empty() || isScoreName(scores.lastName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<ScoreTables> parsed = parseScores(text, &problem);
    if (!parsed && problem.empty()) {
        std::abort();  // a refusal always says why
    }
    if (parsed) {
        const std::string written = formatScores(*parsed);
        const std::optional<ScoreTables> back = parseScores(written);
        if (!wellFormed(*parsed) || !back || back->tables != parsed->tables ||
            back->lastName != parsed->lastName || written.size() > kMaxScoresBytes) {
            std::abort();
        }
    }
    const SavedTextRead read =
        readSavedText(scratch().write("scores", data, size), kMaxScoresBytes);
    const bool fits = size <= kMaxScoresBytes;
    if ((read.outcome == SaveFileRead::Outcome::loaded) != fits || (fits && read.text != text)) {
        std::abort();
    }
    return 0;
}
