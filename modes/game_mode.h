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
// "Classic" or "Rush", as the player reads it on the screen.
const char* gameModeTitle(GameMode mode);

// The number the settings file keeps for a mode, from kFirstGameMode to kLastGameMode, and
// the mode a kept number stands for: Classic for a number that stands for none.
int gameModeNumber(GameMode mode);
GameMode gameModeOfNumber(int number);
// The next mode that way (step -1 or +1), round the ends.
GameMode stepGameMode(GameMode mode, int step);
