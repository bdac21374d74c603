#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/replay_data.h"

// The replays kept between runs, in the save folder: the last game's always, as
// last-game.replay, and one for each entry of the scores table, as replays/ID.replay. Until
// open() is given a folder, or when there is none, nothing is kept.
class KeptReplays {
public:
    // Also removes the stale temporaries of the entries' replays.
    void open(const std::optional<std::string>& folder);
    bool isOpen() const { return !folder_.empty(); }

    // Replaces the last game's replay. Nothing on success (or when nothing is kept),
    // otherwise why it failed.
    std::optional<std::string> keepLastGame(const Replay& replay);
    // Keeps the last game's replay as the one of the table entry named id, beside the others.
    std::optional<std::string> keepLastGameFor(const std::string& id);
    // Drops every entry's replay but those of ids: the entries that fell off the table.
    void keepOnly(const std::vector<std::string>& ids);

    // Where each is kept; empty when nothing is kept.
    std::string lastGamePath() const;
    std::string entryPath(const std::string& id) const;
    // The kept replay (last game's or an entry's) with the most sorted pieces among those
    // recorded by gameVersion; ties go to the last game's, then to the entries in name order.
    std::optional<std::string> bestPath(const std::string& gameVersion) const;

    // An entry's id as the scores file holds it, which a file name can hold too.
    static bool isEntryId(const std::string& id);

private:
    std::string folder_;
};
