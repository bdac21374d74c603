#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the game keeps between runs: the best count of sorted pieces and whether sound is off.
struct SaveData {
    SaveData() = default;
    SaveData(int bestCount, bool soundOff) : best(bestCount), muted(soundOff) {}

    int best = 0;
    bool muted = false;
    // "key=value\n" lines of keys this game does not know, as they were read: a newer game's
    // settings survive being written back by this one.
    std::string otherLines;

    bool operator==(const SaveData& other) const {
        return best == other.best && muted == other.muted && otherLines == other.otherLines;
    }
    bool operator!=(const SaveData& other) const { return !(*this == other); }
};

// One setting the game knows: its key in the file, the values it may take and the value used
// when the file has none or an unusable one. Settings are whole numbers in the file.
struct SaveKey {
    const char* name;
    int min;
    int max;
    int fallback;
    // A best: two windows' values are merged by keeping the larger one.
    bool keepsLarger;
    int (*get)(const SaveData& data);
    void (*set)(SaveData& data, int value);
};

// Every known setting, in the order they are written.
const std::vector<SaveKey>& saveKeys();

// The saved text is "version=2\n" and then one "key=value\n" line per setting, known keys
// first in table order, then the unknown ones as read. Keys are lower-case letters, digits,
// '_' and '.', starting with a letter; values hold no control characters; a key appears at
// most once. Known values are plain decimal numbers (no sign, no leading zeros).
// A file that breaks these rules is refused as a whole. A known key whose value is not a
// number in its range is refused alone and takes its fallback.
// The version 1 text, "version=1\nbest=N\nmuted=0|1\n" exactly, is still read.
constexpr int kSaveVersion = 2;
constexpr int kMaxSavedBest = 999999999;
// Room for many more settings than today's; a file beyond this is not ours.
constexpr std::size_t kMaxSaveBytes = 4096;

// A known key whose value was not used, and why.
struct RefusedSetting {
    std::string key;
    std::string why;
};

// Reads saved text. Without a value, *problem (when given) says in a few words what was wrong.
// Settings refused one by one are added to *refused (when given).
std::optional<SaveData> parseSaveData(std::string_view text, std::string* problem = nullptr,
                                      std::vector<RefusedSetting>* refused = nullptr);

// The text parseSaveData reads back as data. Values outside their range are clamped; unknown
// lines that would take the text past kMaxSaveBytes are left out.
std::string formatSaveData(const SaveData& data);
