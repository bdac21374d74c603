// Bytes as a replay file: read from disk as the game reads it, parsed, and played through the
// rules as --check-replay plays it. A refusal always says why; whatever is accepted is written
// back as text that reads as the same replay; playing it never crashes, whatever its inputs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/replay_data.h"
#include "fuzz_support.h"
#include "modes/replay_check.h"
#include "modes/replay_files.h"

namespace {

fuzzsupport::ScratchFolder& scratch() {
    static fuzzsupport::ScratchFolder folder;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<Replay> parsed = parseReplay(text, &problem);
    if (!parsed && problem.empty()) {
        std::abort();
    }
    if (parsed) {
        const std::optional<Replay> back = parseReplay(formatReplay(*parsed));
        if (!back || !(*back == *parsed)) {
            std::abort();
        }
        // Played as this game's own, so that the inputs reach the rules.
        const ReplayCheck check = checkReplay("fuzz", *parsed, parsed->header.gameVersion);
        if (check.line.rfind("fuzz: ", 0) != 0) {
            std::abort();
        }
    }

    std::string fileProblem;
    const std::optional<Replay> read =
        loadReplay(scratch().write("input.replay", data, size), &fileProblem);
    if (read.has_value() != parsed.has_value() || (read && !(*read == *parsed)) ||
        (!read && fileProblem != problem)) {
        std::abort();
    }
    return 0;
}
