/*
 * Keeps the score tables in memory and in a file that several games may share. Insertions and
 * renames are both passed as edits to update, which locks, reads the file again, applies the edit
 * to what it finds and writes when something changed. An empty path_ means memory only, and
 * matchesFile_ tracks whether the tables in memory agree with the file. Where there is no usable
 * file, the tables start from the earlier bests given to open.
 */
#include "core/score_store.h"

#include <algorithm>

#include "core/output_lines.h"
#include "core/save_file.h"
#include "core/save_location.h"
#include "core/save_lock.h"

namespace {

void report(const std::string& line) {
    OutputLines::say(line);
}

struct ScoresRead {
    SaveFileRead::Outcome outcome = SaveFileRead::Outcome::missing;
    ScoreTables tables;
    std::string problem;
};

ScoresRead readScores(const std::string& path) {
    const SavedTextRead bytes = readSavedText(path, kMaxScoresBytes);
    ScoresRead read;
    read.outcome = bytes.outcome;
    read.problem = bytes.problem;
    if (bytes.outcome == SaveFileRead::Outcome::loaded) {
        // Bytes that were read but don't parse turn the outcome from loaded into damaged; the
        // tables then stay empty and the parser's reason is passed on.
        if (const auto tables = parseScores(bytes.text, &read.problem)) {
            read.tables = *tables;
        } else {
            read.outcome = SaveFileRead::Outcome::damaged;
        }
    }
    return read;
}

}  // namespace

ScoreTableKey scoreTableFor(const std::string& mode, int speed) {
    return ScoreTableKey{mode, speed};
}

ScoreTableKey classicFullSpeed() {
    return scoreTableFor("classic", 100);
}

ScoreTables ScoreStore::startingTables() const {
    ScoreTables tables;
    for (const auto& [speed, best] : earlierBests_) {
        ScoreEntry earlier;
        earlier.name = kEarlierBestName;
        // An earlier best may exceed what a table entry can hold, so it is cut to the limit.
        earlier.count = std::min(best, kMaxScoreCount);
        insertScore(tables, scoreTableFor("classic", speed), earlier);
    }
    return tables;
}

void ScoreStore::open(const std::optional<std::string>& folder,
                      const std::map<int, int>& earlierBests) {
    // Stored first because startingTables reads it, both here and in later updates.
    earlierBests_ = earlierBests;
    tables_ = startingTables();
    path_.clear();
    matchesFile_ = false;
    if (!folder) {
        return;
    }
    const std::string path = scoresFilePath(*folder);
    const ScoresRead read = readScores(path);
    switch (read.outcome) {
        case SaveFileRead::Outcome::unreadable:
            report("Couldn't read scores " + path + ": " + read.problem +
                   "; saving no scores this run");
            return;
        case SaveFileRead::Outcome::damaged:
            report("Couldn't read scores " + path + ": " + read.problem +
                   "; starting with an empty table, the file is set aside at the next score");
            break;
        // A missing file stands for the starting tables, which are already in memory, so the two
        // count as matching.
        case SaveFileRead::Outcome::missing:
            matchesFile_ = true;
            break;
        case SaveFileRead::Outcome::loaded:
            tables_ = read.tables;
            matchesFile_ = true;
            break;
    }
    path_ = path;
}

void ScoreStore::stopSaving(const std::string& why) {
    report("Couldn't read scores " + path_ + ": " + why + "; saving no more scores this run");
    path_.clear();
    matchesFile_ = false;
}

void ScoreStore::update(const std::function<void(ScoreTables&)>& edit) {
    if (path_.empty()) {
        edit(tables_);
        return;
    }
    std::string problem;
    std::optional<SaveLock> lock = SaveLock::acquireWithFolder(path_, lockPatience, &problem);
    if (!lock) {
        report("Couldn't save scores to " + path_ + ": " + problem);
        // Without the lock the edit still reaches the tables in memory, which then no longer match
        // the file.
        edit(tables_);
        matchesFile_ = false;
        return;
    }
    const ScoresRead read = readScores(path_);
    if (read.outcome == SaveFileRead::Outcome::unreadable) {
        stopSaving(read.problem);
        edit(tables_);
        return;
    }
    // A missing or damaged file is taken as the starting tables, just as in open, so the first
    // write carries the earlier bests along.
    const ScoreTables onDisk =
        read.outcome == SaveFileRead::Outcome::loaded ? read.tables : startingTables();
    ScoreTables next = onDisk;
    edit(next);
    // The tables in memory are replaced by the file's plus this edit, which brings in scores other
    // games have saved.
    tables_ = next;
    // A damaged file is set aside only when something replaces it.
    matchesFile_ = read.outcome != SaveFileRead::Outcome::damaged;
    if (next == onDisk) {
        return;
    }
    // Stays false through each early return below and becomes true again only after a successful
    // write.
    matchesFile_ = false;
    if (read.outcome == SaveFileRead::Outcome::damaged) {
        // Must happen before the write, which would otherwise replace the damaged file.
        const std::optional<std::string> asideAs = setAsideSaveFile(path_);
        if (!asideAs) {
            stopSaving("damaged, and it could not be set aside");
            return;
        }
        report("Set damaged scores " + path_ + " aside as " + *asideAs);
    }
    if (const auto failed = writeFileAtomically(path_, formatScores(tables_))) {
        report("Couldn't save scores to " + path_ + ": " + *failed);
        return;
    }
    matchesFile_ = true;
}

std::optional<std::size_t> ScoreStore::insert(const ScoreTableKey& key, const ScoreEntry& entry) {
    std::optional<std::size_t> place;
    // update calls the edit exactly once on every path and before it returns, so place is always
    // set from the tables now in memory.
    update([&](ScoreTables& tables) { place = insertScore(tables, key, entry); });
    return place;
}

void ScoreStore::rename(const ScoreTableKey& key, const ScoreEntry& entry,
                        const std::string& name) {
    const std::string kept = cleanScoreName(name);
    // A name with nothing left after cleaning changes neither the entry nor the last name.
    if (kept.empty()) {
        return;
    }
    update([&](ScoreTables& tables) {
        // Set before the search, so the name is remembered even when the entry is no longer in its
        // table.
        tables.lastName = kept;
        const auto found = tables.tables.find(key);
        if (found == tables.tables.end()) {
            return;
        }
        for (ScoreEntry& held : found->second) {
            // The entry is found by its content, not its place, since another game's scores may
            // have moved it. Only the first equal entry is renamed.
            if (held == entry) {
                held.name = kept;
                return;
            }
        }
    });
}
