#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/score_tables.h"

// The top-ten tables kept between runs, in the scores file beside the settings. Until open()
// is given a folder, or when there is none, they live in memory only.
// Several games may share the file: every insert reads it again under a lock and is applied
// to what it holds then, so two games ending together both keep their entries.
class ScoreStore {
public:
    // Reads the file in folder. With no file yet, or a damaged one, the tables start from
    // earlierBests, the single best count per speed (percent) kept before there were tables,
    // each as one entry of the Classic table at its speed; they are written with the first
    // insert. A damaged file costs
    // one line and is set aside (renamed .bad) on that insert; a file that can't be read at
    // all is left alone and nothing is written for the rest of the run, with one line.
    void open(const std::optional<std::string>& folder, const std::map<int, int>& earlierBests);
    // The same with one best, at full speed.
    void open(const std::optional<std::string>& folder, int earlierBest) {
        open(folder, std::map<int, int>{{100, earlierBest}});
    }

    // The tables as last read or written: they include what other games had saved then.
    const ScoreTables& tables() const { return tables_; }

    // Enters entry into key's table as the file holds it now; its place there (0 for first),
    // or nothing when it did not make the table.
    std::optional<std::size_t> insert(const ScoreTableKey& key, const ScoreEntry& entry);

    // Gives the entry as insert entered it the new name, when it is still in key's table, and
    // keeps name as the last one typed.
    void rename(const ScoreTableKey& key, const ScoreEntry& entry, const std::string& name);

    // True when tables() are what the file held at the last read or write of it: false for
    // tables in memory only, or while a damaged file or a failed write stands in the way.
    bool matchesFile() const { return matchesFile_; }

    // The file written to, or empty when the tables are not kept.
    const std::string& path() const { return path_; }

    // How long an insert waits for another game to finish its write.
    std::chrono::milliseconds lockPatience{2000};

    // The name the tables start from earlierBests under.
    static constexpr const char* kEarlierBestName = "Earlier best";

private:
    // Applies edit to the file's tables under the lock and writes them when they changed;
    // without a file, or when it can't be locked or read, to the tables in memory.
    void update(const std::function<void(ScoreTables&)>& edit);
    ScoreTables startingTables() const;
    void stopSaving(const std::string& why);

    std::string path_;
    ScoreTables tables_;
    std::map<int, int> earlierBests_;
    bool matchesFile_ = false;
};

// The table a game of mode at speed percent goes into.
ScoreTableKey scoreTableFor(const std::string& mode, int speed);

// The classic game at full speed: the table the single best of old moves into.
ScoreTableKey classicFullSpeed();
