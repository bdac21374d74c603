/*
 * Hands a replay that loads to the replay mode for watching; when loading fails, that mode is left
 * as it was.
 */
#include "shell/watched_replay.h"

#include <ostream>

#include "modes/instances.h"
#include "modes/replay_files.h"
#include "shell/options.h"

bool loadWatchedReplay(const std::string& path, std::ostream& err) {
    std::string problem;
    std::optional<Replay> replay = loadPlayableReplay(path, gameVersion(), &problem);
    if (!replay) {
        err << "chutewise: can't play " << path << ": " << problem << "\n";
        return false;
    }
    replayMode.load(std::move(*replay), ReplayMode::Purpose::watch);
    return true;
}
