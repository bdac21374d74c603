/*
 * Turns a recorded game into a pass or a one-line refusal: a file is loaded, then its replay is
 * checked for version and mode, and only then run frame by frame through fresh rules.
 */
#include "modes/replay_check.h"

#include "modes/live_rules.h"
#include "modes/replay_files.h"
#include "modes/replay_player.h"

ReplayCheck checkReplayFile(const std::string& path, const std::string& gameVersion) {
    std::string problem;
    const std::optional<Replay> replay = loadReplay(path, &problem);
    if (!replay) {
        return {false, path + ": can't be checked: " + problem};
    }
    return checkReplay(path, *replay, gameVersion);
}

ReplayCheck checkReplay(const std::string& name, const Replay& replay,
                        const std::string& gameVersion) {
    const ReplayHeader& header = replay.header;
    if (header.gameVersion != gameVersion) {
        return {false, name + ": recorded by chutewise " + header.gameVersion + ", this is " +
                           gameVersion + ": it can't be checked here"};
    }
    if (!isPlayableMode(header.mode)) {
        return {false, name + ": mode '" + header.mode + "' is not one this game plays"};
    }
    LiveRules rules;
    ReplayPlayer player(replay, rules);
    player.start();
    // playFrame returns false both after the last frame and at a difference, so the loop needs no
    // other exit; difference() then tells the two endings apart.
    while (player.playFrame()) {
    }
    if (const auto& difference = player.difference()) {
        return {false, name + ": replay differs at " + *difference};
    }
    const int sorted = rules.sortedCount;
    return {true, name + ": " + std::to_string(sorted) + " sorted, replay matches"};
}
