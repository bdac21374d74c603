// The names of the two modes, as the command line, the scores and the replays write them.
#include "modes/game_mode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(GameModeTest, EachModeReadsBackFromItsNameAndNothingElseIsAMode) {
    for (const GameMode mode : {GameMode::kClassic, GameMode::kRush}) {
        EXPECT_EQ(parseGameMode(gameModeName(mode)), mode) << gameModeName(mode);
    }
    EXPECT_STREQ(gameModeName(GameMode::kClassic), "classic");
    EXPECT_STREQ(gameModeName(GameMode::kRush), "rush");
    for (const char* text : {"", "Classic", "RUSH", " rush", "rush\n", "rus", "rushh", "0"}) {
        EXPECT_EQ(parseGameMode(text), std::nullopt) << '"' << text << '"';
    }
    EXPECT_EQ(parseGameMode(std::string("rush\0x", 6)), std::nullopt);
}

}  // namespace
