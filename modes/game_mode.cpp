/*
 * Turns a game mode into its name, its title and its settings number, and turns names and numbers
 * back into modes. A mode's number is its position in kModes plus kFirstGameMode, so the order of
 * that table is part of the settings format. Unknown numbers fall back to Classic, while an
 * unknown name gives nothing.
 */
#include "modes/game_mode.h"

#include "core/save_data.h"

namespace {
// In the order the settings number them.
constexpr GameMode kModes[] = {GameMode::kClassic, GameMode::kRush};
constexpr int kModeCount = static_cast<int>(sizeof(kModes) / sizeof(kModes[0]));
static_assert(kLastGameMode - kFirstGameMode + 1 == kModeCount,
              "the settings keep every mode, and only those");
}  // namespace

const char* gameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::kClassic:
            return "classic";
        case GameMode::kRush:
            return "rush";
    }
    return "classic";
}

std::optional<GameMode> parseGameMode(const std::string& text) {
    for (const GameMode mode : kModes) {
        if (text == gameModeName(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}

const char* gameModeTitle(GameMode mode) {
    switch (mode) {
        case GameMode::kClassic:
            return "Classic";
        case GameMode::kRush:
            return "Rush";
    }
    return "Classic";
}

int gameModeNumber(GameMode mode) {
    for (int i = 0; i < kModeCount; ++i) {
        if (kModes[i] == mode) {
            return kFirstGameMode + i;
        }
    }
    return kFirstGameMode;
}

GameMode gameModeOfNumber(int number) {
    const int index = number - kFirstGameMode;
    return index >= 0 && index < kModeCount ? kModes[index] : GameMode::kClassic;
}

GameMode stepGameMode(GameMode mode, int step) {
    const int index = gameModeNumber(mode) - kFirstGameMode;
    // The remainder keeps the sign of index + step, hence the second addition: from index 0, step
    // -1 gives -1 % 2 = -1, then (-1 + 2) % 2 = 1, Rush.
    const int next = ((index + step) % kModeCount + kModeCount) % kModeCount;
    return kModes[next];
}
