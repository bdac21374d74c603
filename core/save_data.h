#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the game keeps between runs: the best count of sorted pieces and whether sound is off.
struct SaveData {
    int best = 0;
    bool muted = false;

    bool operator==(const SaveData& other) const {
        return best == other.best && muted == other.muted;
    }
    bool operator!=(const SaveData& other) const { return !(*this == other); }
};

// The saved text is three lines, always in this order and nothing else:
//   version=1
//   best=<0 to kMaxSavedBest, no sign, no leading zeros>
//   muted=<0 or 1>
// each ended by a single "\n". Anything else is refused as a whole.
constexpr int kSaveVersion = 1;
constexpr int kMaxSavedBest = 999999999;
// Far more than the longest valid text; a file beyond this is not ours.
constexpr std::size_t kMaxSaveBytes = 256;

// Reads saved text. Without a value, *problem (when given) says in a few words what was wrong.
std::optional<SaveData> parseSaveData(std::string_view text, std::string* problem = nullptr);

// The text parseSaveData reads back as data. Bests outside 0 to kMaxSavedBest are clamped.
std::string formatSaveData(const SaveData& data);
