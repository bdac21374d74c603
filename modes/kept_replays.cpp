/*
 * Keeps replays as files under the folder given to open(), with that path as the only state. A
 * finished game is saved first as the last game's replay; keepLastGameFor then copies that file to
 * a table entry's name, and keepOnly deletes the entries no longer wanted. bestPath loads the kept
 * files afresh on each call to pick one.
 */
#include "modes/kept_replays.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "core/file_bytes.h"
#include "core/save_file.h"
#include "core/score_tables.h"
#include "core/stale_temporaries.h"
#include "modes/replay_files.h"

namespace {
constexpr const char* kLastGameName = "last-game.replay";
constexpr const char* kEntryFolder = "/replays/";
constexpr const char* kSuffix = ".replay";

bool endsWith(const std::string& text, const std::string& end) {
    // The size test must come first: for a shorter text the subtraction would wrap round and
    // compare would throw.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The ids of every entry replay in the folder, in name order.
std::vector<std::string> entryIds(const std::string& folder) {
    std::vector<std::string> ids;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) {
        return ids;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (!endsWith(name, kSuffix)) {
            continue;
        }
        const std::string id = name.substr(0, name.size() - std::string(kSuffix).size());
        // Files whose names are not entry ids are left out, so keepOnly never deletes them.
        if (KeptReplays::isEntryId(id)) {
            ids.push_back(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}
}  // namespace

void KeptReplays::open(const std::optional<std::string>& folder) {
    // No folder becomes the empty string, which isOpen() reads as closed.
    folder_ = folder ? *folder : std::string();
    // A game killed while it kept an entry's replay leaves the temporary behind; the last
    // game's is the settings' neighbour and goes with theirs.
    if (isOpen()) {
        removeStaleTemporariesEndingIn(folder_ + kEntryFolder, kSuffix, std::time(nullptr),
                                       kStaleTemporarySeconds);
    }
}

bool KeptReplays::isEntryId(const std::string& id) {
    return isScoreId(id);
}

std::string KeptReplays::lastGamePath() const {
    return isOpen() ? folder_ + "/" + kLastGameName : std::string();
}

std::string KeptReplays::entryPath(const std::string& id) const {
    return isOpen() && isEntryId(id) ? folder_ + kEntryFolder + id + kSuffix : std::string();
}

std::optional<std::string> KeptReplays::keepLastGame(const Replay& replay) {
    if (!isOpen()) {
        return std::nullopt;
    }
    return saveReplay(lastGamePath(), replay);
}

std::optional<std::string> KeptReplays::keepLastGameFor(const std::string& id) {
    if (!isOpen()) {
        return std::nullopt;
    }
    if (!isEntryId(id)) {
        return "not a name a replay can be kept under: " + id;
    }
    // The source is whatever the last game's file holds now, so an older game's replay would be
    // copied if the latest keepLastGame had failed.
    const FileBytes last = readFileBytes(lastGamePath().c_str(), kMaxReplayBytes);
    if (!last.ok) {
        return last.missing ? std::string("no replay of the last game") : last.problem;
    }
    if (auto problem = makeSaveFolder(folder_ + kEntryFolder)) {
        return problem;
    }
    return writeFileAtomically(entryPath(id), std::string(last.bytes.begin(), last.bytes.end()));
}

void KeptReplays::keepOnly(const std::vector<std::string>& ids) {
    if (!isOpen()) {
        return;
    }
    // An empty ids drops every entry's replay; the last game's lies outside this folder and stays.
    for (const std::string& id : entryIds(folder_ + kEntryFolder)) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ::unlink(entryPath(id).c_str());
        }
    }
}

std::optional<std::string> KeptReplays::bestPath(const std::string& gameVersion) const {
    if (!isOpen()) {
        return std::nullopt;
    }
    std::vector<std::string> paths = {lastGamePath()};
    for (const std::string& id : entryIds(folder_ + kEntryFolder)) {
        paths.push_back(entryPath(id));
    }
    std::optional<std::string> best;
    // Starting below zero lets a replay with 0 sorted win. The strict comparison keeps the earlier
    // path on a tie: with 12 in both the last game and an entry, the last game stays.
    int bestSorted = -1;
    for (const std::string& path : paths) {
        std::string problem;
        // A file that can't be loaded is passed over, and its problem is not reported.
        const std::optional<Replay> replay = loadReplay(path, &problem);
        if (replay && replay->header.gameVersion == gameVersion &&
            isPlayableMode(replay->header.mode) && replay->end.sorted > bestSorted) {
            best = path;
            bestSorted = replay->end.sorted;
        }
    }
    return best;
}
