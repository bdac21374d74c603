#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bindable_actions.h"

// The game speeds a player may choose, in percent of the full speed.
constexpr int kFullSpeed = 100;
constexpr std::array<int, 3> kGameSpeeds = {kFullSpeed, 75, 50};
constexpr int kLoudest = 10;  // volumes go in steps from 0 (silent) to this (as mixed)
// The ways to play are kept as numbers from the first (the default) to the last.
constexpr int kFirstGameMode = 0;
constexpr int kLastGameMode = 1;

// What the game keeps between runs: the best counts of sorted pieces, one per speed, whether
// sound is off, the volumes, the game speed, the way to play and the player's keys.
struct SaveData {
    SaveData() = default;
    SaveData(int bestCount, bool soundOff) : best(bestCount), muted(soundOff) {}

    int best = 0;  // at full speed
    bool muted = false;
    int bestAt75 = 0;
    int bestAt50 = 0;
    int musicVolume = kLoudest;
    int effectsVolume = kLoudest;
    int speed = kFullSpeed;
    // The way to play last chosen on the title menu, as the game modes number them.
    int mode = kFirstGameMode;
    KeyTable keys = defaultKeys();
    // "key=value\n" lines of keys this game does not know, as they were read: a newer game's
    // settings survive being written back by this one.
    std::string otherLines;

    // The best at one of kGameSpeeds.
    int& bestAt(int gameSpeed);
    int bestAt(int gameSpeed) const;

    bool operator==(const SaveData& other) const {
        return best == other.best && muted == other.muted && bestAt75 == other.bestAt75 &&
               bestAt50 == other.bestAt50 && musicVolume == other.musicVolume &&
               effectsVolume == other.effectsVolume && speed == other.speed && mode == other.mode &&
               keys == other.keys && otherLines == other.otherLines;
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
    // Written even at its fallback; the others only once the player has changed them.
    bool alwaysWritten;
    // Values in the range that are still not allowed; null when the range says it all.
    bool (*allows)(int value);
    int (*get)(const SaveData& data);
    void (*set)(SaveData& data, int value);
};

// Every known setting, in the order they are written.
const std::vector<SaveKey>& saveKeys();

// The saved text is "version=2\n" and then one "key=value\n" line per setting, known keys
// first in table order (those at their fallback only when always written), then the unknown
// ones as read. Keys are lower-case letters, digits, '_' and '.', starting with a letter;
// values hold no control characters; a key appears at most once. Known values are plain
// decimal numbers (no sign, no leading zeros).
// A file that breaks these rules is refused as a whole. A known key whose value is not a
// number it allows is refused alone and takes its fallback. So is a player's key that an
// earlier action already has; should its fallback be taken too, all keys take theirs.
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
