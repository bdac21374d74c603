#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One game in a top-ten table. What a table holds from before games were recorded in full
// (the single best of the settings file) has no date, seed or length.
struct ScoreEntry {
    std::string name;
    int count = 0;
    std::string date;  // YYYY-MM-DD, local time; empty when not known
    std::optional<unsigned> seed;
    std::optional<int> seconds;  // whole seconds of game time
    // Names the entry for good, whatever its name and place become: its replay is kept under
    // it. Empty for an entry from before ids (no replay of it is kept).
    std::string id;

    bool operator==(const ScoreEntry& other) const {
        return name == other.name && count == other.count && date == other.date &&
               seed == other.seed && seconds == other.seconds && id == other.id;
    }
    bool operator!=(const ScoreEntry& other) const { return !(*this == other); }
};

// Which table a game goes into: its mode's name ("classic", "rush") and its speed in percent.
struct ScoreTableKey {
    std::string mode;
    int speed = 100;

    bool operator<(const ScoreTableKey& other) const {
        return mode != other.mode ? mode < other.mode : speed > other.speed;
    }
    bool operator==(const ScoreTableKey& other) const {
        return mode == other.mode && speed == other.speed;
    }
};

using ScoreTable = std::vector<ScoreEntry>;  // best first, at most kScoreTableSize entries

// Everything the scores file holds.
struct ScoreTables {
    std::map<ScoreTableKey, ScoreTable> tables;
    std::string lastName;  // the name last typed on the game-over screen
    // "key=value\n" lines this game does not know, as they were read.
    std::string otherLines;

    bool operator==(const ScoreTables& other) const {
        return tables == other.tables && lastName == other.lastName &&
               otherLines == other.otherLines;
    }
    bool operator!=(const ScoreTables& other) const { return !(*this == other); }

    // The table for key; an empty one when there is none yet.
    const ScoreTable& table(const ScoreTableKey& key) const;
    // The best count in key's table, 0 for an empty table.
    int top(const ScoreTableKey& key) const;
};

constexpr std::size_t kScoreTableSize = 10;
constexpr std::size_t kMaxScoreNameLength = 16;
constexpr int kMaxScoreCount = 999999999;
// Ten full tables for a dozen modes and speeds fit several times over.
constexpr std::size_t kMaxScoresBytes = 65536;
constexpr int kScoresVersion = 2;
constexpr std::size_t kMaxScoreIdLength = 64;

// A name is 1 to kMaxScoreNameLength printable ASCII characters other than '=', neither
// starting nor ending with a blank.
bool isScoreName(std::string_view name);
// name with what a name may not hold left out and cut to length; may come out empty.
std::string cleanScoreName(std::string_view name);

// An id is 1 to kMaxScoreIdLength letters, digits, '.', '-' and '_', not starting with '.':
// a plain file name.
bool isScoreId(std::string_view id);

// Where a game of count would enter table (0 for first place), or nothing when it would not:
// a game that sorted nothing never does, and equal counts keep the earlier game ahead.
std::optional<std::size_t> placeFor(const ScoreTable& table, int count);

// Puts entry into key's table at its place, dropping an eleventh; its place, or nothing when
// it did not enter. An id another entry of any table holds already gets "-2", "-3"... added,
// so each names one entry.
std::optional<std::size_t> insertScore(ScoreTables& tables, const ScoreTableKey& key,
                                       const ScoreEntry& entry);

// The text is "version=2\n", then one line per entry, "<mode>.<speed>.<place>=<count> <date>
// <seed> <seconds> <id> <name>" with '-' for a value not known and places from 1 in order of
// counts, then "name=<last name>" when there is one, then unknown lines as read. Version 1,
// the same without ids, still reads. Anything else, an id held twice, and a file over
// kMaxScoresBytes, is refused as a whole. *problem (when given) says why.
std::optional<ScoreTables> parseScores(std::string_view text, std::string* problem = nullptr);

// Every id the tables hold.
std::vector<std::string> scoreIds(const ScoreTables& scores);

// The text parseScores reads back as tables; unknown lines that would take it past
// kMaxScoresBytes are left out.
std::string formatScores(const ScoreTables& scores);
