#include "shell/watched_replay.h"

#include <ostream>

#include "modes/instances.h"
#include "modes/replay_files.h"
#include "shell/options.h"

bool loadWatchedReplay(const std::string& path, std::ostream& err) {
    std::string problem;
    std::optional<Replay> replay = loadReplay(path, &problem);
    if (replay && replay->header.gameVersion != gameVersion()) {
        problem =
            "recorded by chutewise " + replay->header.gameVersion + ", this is " + gameVersion();
        replay.reset();
    } else if (replay && !isPlayableMode(replay->header.mode)) {
        problem = "mode '" + replay->header.mode + "' is not one this game plays";
        replay.reset();
    }
    if (!replay) {
        err << "chutewise: can't play " << path << ": " << problem << "\n";
        return false;
    }
    replayMode.load(std::move(*replay), ReplayMode::Purpose::watch);
    return true;
}
