/*
 * Moves replays between disk and memory, with parsing and formatting left to core; a loader that
 * fails returns nothing and puts the reason in *problem.
 */
#include "modes/replay_files.h"

#include "core/file_bytes.h"
#include "core/save_file.h"
#include "modes/game_mode.h"

std::optional<Replay> loadReplay(const std::string& path, std::string* problem) {
    const FileBytes file = readFileBytes(path.c_str(), kMaxReplayBytes);
    if (!file.ok) {
        *problem = file.missing ? "no such file" : file.problem;
        return std::nullopt;
    }
    // The view borrows file's bytes without copying them, so file has to stay alive until
    // parseReplay returns.
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()),
                                file.bytes.size());
    return parseReplay(text, problem);
}

std::optional<std::string> saveReplay(const std::string& path, const Replay& replay) {
    return writeFileAtomically(path, formatReplay(replay));
}

bool isPlayableMode(const std::string& mode) {
    return parseGameMode(mode).has_value();
}

std::optional<Replay> loadPlayableReplay(const std::string& path, const std::string& gameVersion,
                                         std::string* problem) {
    std::optional<Replay> replay = loadReplay(path, problem);
    // Both tests ask for a replay first: after a failed load, *problem keeps the reason loadReplay
    // gave. The message is built before reset(), which destroys the header it quotes.
    if (replay && replay->header.gameVersion != gameVersion) {
        *problem =
            "recorded by chutewise " + replay->header.gameVersion + ", this is " + gameVersion;
        replay.reset();
    } else if (replay && !isPlayableMode(replay->header.mode)) {
        *problem = "mode '" + replay->header.mode + "' is not one this game plays";
        replay.reset();
    }
    return replay;
}
