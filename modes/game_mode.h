#pragma once

#include <optional>
#include <string>

// The two ways to play. Classic is the game as it always was; Rush keeps speeding up after
// Classic's pace has levelled off, and gives lives back less often.
enum class GameMode { kClassic, kRush };

// "classic" or "rush", as the command line, the scores and the replays write it.
const char* gameModeName(GameMode mode);
// The mode a name stands for, exactly as gameModeName writes it; nothing for any other text.
std::optional<GameMode> parseGameMode(const std::string& text);
