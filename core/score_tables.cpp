/*
 * Reads the text of a scores file into tables, writes tables back as text, and ranks new games in
 * them. parseScores takes the text line by line, splits each at its first '=' and hands the key to
 * readEntryKey and the value to readEntry; the first bad value refuses the whole text. insertScore
 * gets the rank from placeFor, makes the id unique against scoreIds and trims the table.
 * formatScores writes the form parseScores accepts, so a change to one needs the same change in
 * the other.
 */
#include "core/score_tables.h"

#include <algorithm>
#include <set>

#include "core/save_text.h"

namespace {

using save_text::NumberRead;
using save_text::readNumber;
using save_text::takeLine;

constexpr std::size_t kMaxModeLength = 16;
constexpr int kMaxSpeed = 100;

// *problem is written only on a refusal, so a caller must judge by the result and not by the text.
std::optional<ScoreTables> refuse(std::string* problem, const char* why) {
    if (problem != nullptr) {
        *problem = why;
    }
    return std::nullopt;
}

// Compared by range so that bytes above 127 fail whether char is signed (they are negative, below
// ' ') or unsigned (they are above '~').
bool isNameCharacter(char c) {
    return c >= ' ' && c <= '~' && c != '=';
}

// Letters only, so a mode can never hold the '.' that readEntryKey splits at.
bool isMode(std::string_view mode) {
    return !mode.empty() && mode.size() <= kMaxModeLength &&
           std::all_of(mode.begin(), mode.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// *value may already hold the number when the range test fails, so use it only after true.
bool readBounded(std::string_view digits, int low, int high, int* value) {
    return readNumber(digits, value) == NumberRead::number && *value >= low && *value <= high;
}

// Up to the next blank; the rest stays in text without that blank.
std::string_view takeField(std::string_view& text) {
    // With no blank left, find gives npos: the field is then the whole text and the text becomes
    // empty. A missing field therefore comes back empty and is left for its reader to judge.
    const std::size_t blank = text.find(' ');
    const std::string_view field = text.substr(0, blank);
    text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    return field;
}

// The length is tested first because the indexes and substr calls below count on all ten
// characters. One leading zero is dropped from month and day: "08" is read as 8, while "00"
// becomes 0 and fails the lower bound of 1.
bool isDate(std::string_view date) {
    int year = 0;
    int month = 0;
    int day = 0;
    return date.size() == 10 && date[4] == '-' && date[7] == '-' &&
           readNumber(date.substr(0, 4), &year) == NumberRead::number && year >= 1000 &&
           readBounded(date.substr(5, 2).substr(date[5] == '0' ? 1 : 0), 1, 12, &month) &&
           readBounded(date.substr(8, 2).substr(date[8] == '0' ? 1 : 0), 1, 31, &day);
}

// Ten decimal digits at most, up to the largest unsigned.
bool readSeed(std::string_view digits, unsigned* seed) {
    // A leading zero is refused except in "0" itself, so each seed has one spelling.
    if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0') ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    // Ten digits reach 9999999999 at most, which fits here, so the sum can't wrap before it is
    // compared with the largest seed.
    unsigned long long value = 0;
    for (const char c : digits) {
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 0xFFFFFFFFull) {
        return false;
    }
    *seed = static_cast<unsigned>(value);
    return true;
}

// "<count> <date> <seed> <seconds> <id> <name>", without the id in version 1.
bool readEntry(std::string_view value, int version, ScoreEntry* entry) {
    // The fields must be taken in the order they are written. What is left in value afterwards is
    // the name, which comes last because it may hold blanks itself: "12 - - 95 a1 Ann Lee" leaves
    // "Ann Lee".
    const std::string_view count = takeField(value);
    const std::string_view date = takeField(value);
    const std::string_view seed = takeField(value);
    const std::string_view seconds = takeField(value);
    // Taking an id from a version 1 line would eat the first word of the name.
    if (version >= 2) {
        const std::string_view id = takeField(value);
        // Tested before isScoreId, which would accept "-" as an id.
        if (id != "-") {
            if (!isScoreId(id)) {
                return false;
            }
            entry->id = std::string(id);
        }
    }
    // The count has no "-" form: every entry must have one. On false the entry may be half filled,
    // and parseScores drops it.
    if (!readBounded(count, 0, kMaxScoreCount, &entry->count) || !isScoreName(value)) {
        return false;
    }
    entry->name = std::string(value);
    if (date != "-") {
        if (!isDate(date)) {
            return false;
        }
        entry->date = std::string(date);
    }
    if (seed != "-") {
        unsigned number = 0;
        if (!readSeed(seed, &number)) {
            return false;
        }
        entry->seed = number;
    }
    if (seconds != "-") {
        int number = 0;
        if (!readBounded(seconds, 0, kMaxScoreCount, &number)) {
            return false;
        }
        entry->seconds = number;
    }
    return true;
}

// "<mode>.<speed>.<place>", the place from 1.
bool readEntryKey(std::string_view key, ScoreTableKey* table, int* place) {
    const std::size_t first = key.find('.');
    // Searching from npos finds nothing, whereas npos + 1 would wrap to 0 and search from the
    // start again. In "classic.100.3" the dots are at 7 and 11, so the speed is the 11 - 7 - 1 = 3
    // characters between them.
    const std::size_t second = key.find('.', first == std::string_view::npos ? first : first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) {
        return false;
    }
    const std::string_view mode = key.substr(0, first);
    if (!isMode(mode) ||
        !readBounded(key.substr(first + 1, second - first - 1), 1, kMaxSpeed, &table->speed)) {
        return false;
    }
    table->mode = std::string(mode);
    return readBounded(key.substr(second + 1), 1, static_cast<int>(kScoreTableSize), place);
}

// Both arguments are worked out before the call, so formatScores passes value_or(0) for a number
// that is not known; that 0 is never written.
std::string fieldOr(bool known, const std::string& value) {
    return known ? value : "-";
}

}  // namespace

const ScoreTable& ScoreTables::table(const ScoreTableKey& key) const {
    // Static, so the reference returned outlives the call. Looking up with find instead of []
    // keeps a mere question from adding an empty table.
    static const ScoreTable empty;
    const auto found = tables.find(key);
    return found == tables.end() ? empty : found->second;
}

int ScoreTables::top(const ScoreTableKey& key) const {
    const ScoreTable& entries = table(key);
    return entries.empty() ? 0 : entries.front().count;
}

bool isScoreName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxScoreNameLength && name.front() != ' ' &&
           name.back() != ' ' && std::all_of(name.begin(), name.end(), isNameCharacter);
}

std::string cleanScoreName(std::string_view name) {
    std::string kept;
    for (const char c : name) {
        // Blanks are skipped until something else has been kept, so none can lead: " Ann=Lee"
        // becomes "AnnLee".
        if (isNameCharacter(c) && !(c == ' ' && kept.empty())) {
            kept += c;
        }
    }
    // Cut before the trailing blanks go, since the cut itself can leave a blank at the end:
    // fifteen letters, a blank and a second word are cut to 16 just after that blank.
    kept.resize(std::min(kept.size(), kMaxScoreNameLength));
    while (!kept.empty() && kept.back() == ' ') {
        kept.pop_back();
    }
    return kept;
}

bool isScoreId(std::string_view id) {
    if (id.empty() || id.size() > kMaxScoreIdLength || id[0] == '.') {
        return false;
    }
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '.' || c == '-' || c == '_';
    });
}

std::vector<std::string> scoreIds(const ScoreTables& scores) {
    std::vector<std::string> ids;
    for (const auto& table : scores.tables) {
        for (const ScoreEntry& entry : table.second) {
            if (!entry.id.empty()) {
                ids.push_back(entry.id);
            }
        }
    }
    return ids;
}

// The place is the index of the first strictly smaller count: 40 entering 50, 40, 40, 30 gets 3,
// behind both equals. With no smaller count it is the table's size, which is refused once the
// table is full.
std::optional<std::size_t> placeFor(const ScoreTable& table, int count) {
    if (count <= 0) {
        return std::nullopt;
    }
    const auto after = std::find_if(table.begin(), table.end(), [count](const ScoreEntry& entry) {
        return entry.count < count;
    });
    const auto place = static_cast<std::size_t>(after - table.begin());
    if (place >= kScoreTableSize) {
        return std::nullopt;
    }
    return place;
}

std::optional<std::size_t> insertScore(ScoreTables& tables, const ScoreTableKey& key,
                                       const ScoreEntry& entry) {
    // Asked through the const table(), so a game that does not enter leaves no empty table behind.
    const std::optional<std::size_t> place = placeFor(tables.table(key), entry.count);
    if (!place) {
        return std::nullopt;
    }
    ScoreEntry entered = entry;
    if (!entered.id.empty()) {
        const std::vector<std::string> taken = scoreIds(tables);
        const auto isTaken = [&taken](const std::string& id) {
            return std::find(taken.begin(), taken.end(), id) != taken.end();
        };
        // The suffix keeps the id within bounds by cutting the base it is added to.
        const std::string base = entered.id;
        // Each try adds to the base and not to the last try, so a second clash gives "a1-3", not
        // "a1-2-3". A base of 64 characters is cut to 62 to make room for "-2".
        for (int n = 2; isTaken(entered.id); ++n) {
            const std::string suffix = "-" + std::to_string(n);
            entered.id = base.substr(0, kMaxScoreIdLength - suffix.size()) + suffix;
        }
    }
    ScoreTable& table = tables.tables[key];
    // The table may hold eleven entries until the resize. The place is below kScoreTableSize, so
    // the entry dropped is never the new one.
    table.insert(table.begin() + static_cast<std::ptrdiff_t>(*place), std::move(entered));
    table.resize(std::min(table.size(), kScoreTableSize));
    return place;
}

std::optional<ScoreTables> parseScores(std::string_view text, std::string* problem) {
    if (text.size() > kMaxScoresBytes) {
        return refuse(problem, "too large");
    }
    std::string_view line;
    if (!takeLine(text, &line) || line.substr(0, 8) != "version=") {
        return refuse(problem, "not a scores file");
    }
    int version = 0;
    if (readNumber(line.substr(8), &version) != NumberRead::number || version < 1 ||
        version > kScoresVersion) {
        return refuse(problem, "unknown version");
    }
    ScoreTables scores;
    // These views point into the caller's text, which must stay alive during the call. Starting
    // with "version" makes a second version line a repeated key.
    std::set<std::string_view> seen = {"version"};
    // Holds copies, because the entries are moved into the tables.
    std::set<std::string> ids;
    while (!text.empty()) {
        if (!takeLine(text, &line)) {
            return refuse(problem, "last line not ended");
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return refuse(problem, "a line is not key=value");
        }
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (!save_text::isKey(key) || !save_text::isValue(value)) {
            return refuse(problem, "a line is not key=value");
        }
        if (!seen.insert(key).second) {
            return refuse(problem, "a key appears twice");
        }
        if (key == "name") {
            if (!isScoreName(value)) {
                return refuse(problem, "bad name");
            }
            scores.lastName = std::string(value);
            continue;
        }
        ScoreTableKey table;
        int place = 0;
        // Not a refusal: a key that names no place in a table, such as "classic.100.11", is kept
        // as an unknown line.
        if (!readEntryKey(key, &table, &place)) {
            scores.otherLines.append(line).append("\n");
            continue;
        }
        ScoreEntry entry;
        if (!readEntry(value, version, &entry)) {
            return refuse(problem, "bad entry");
        }
        if (!entry.id.empty() && !ids.insert(entry.id).second) {
            return refuse(problem, "an id appears twice");
        }
        // Places come in order, 1 first, so a table can't have a gap or a count out of order.
        ScoreTable& entries = scores.tables[table];
        if (static_cast<std::size_t>(place) != entries.size() + 1) {
            return refuse(problem, "entries out of place");
        }
        // Equal counts pass, as placeFor puts ties one behind the other.
        if (!entries.empty() && entries.back().count < entry.count) {
            return refuse(problem, "entries out of order");
        }
        entries.push_back(std::move(entry));
    }
    return scores;
}

// Writes the current version whatever was read, so entries from version 1 come out with "-" for
// their id.
std::string formatScores(const ScoreTables& scores) {
    std::string text = "version=" + std::to_string(kScoresVersion) + "\n";
    for (const auto& [key, entries] : scores.tables) {
        std::size_t place = 0;
        for (const ScoreEntry& entry : entries) {
            text += key.mode + "." + std::to_string(key.speed) + "." + std::to_string(++place) +
                    "=" + std::to_string(entry.count) + " " +
                    fieldOr(!entry.date.empty(), entry.date) + " " +
                    fieldOr(entry.seed.has_value(), std::to_string(entry.seed.value_or(0))) + " " +
                    fieldOr(entry.seconds.has_value(), std::to_string(entry.seconds.value_or(0))) +
                    " " + fieldOr(!entry.id.empty(), entry.id) + " " + entry.name + "\n";
        }
    }
    // An empty name is left out because parseScores would refuse the line.
    if (!scores.lastName.empty()) {
        text += "name=" + scores.lastName + "\n";
    }
    // Whole lines only, so what is written always reads back.
    std::string_view others = scores.otherLines;
    std::string_view line;
    // The 1 is for the line's newline. The first line that does not fit ends the copying, even if
    // a later one is shorter.
    while (takeLine(others, &line) && text.size() + line.size() + 1 <= kMaxScoresBytes) {
        text.append(line).append("\n");
    }
    return text;
}
