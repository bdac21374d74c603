#include "modes/game_mode.h"

namespace {
constexpr GameMode kModes[] = {GameMode::kClassic, GameMode::kRush};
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
