// The names of the two modes, as the command line, the scores and the replays write them and
// the player reads them; the numbers the settings keep; stepping from one to the next.
#include "modes/game_mode.h"

#include "core/save_data.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Checks the mappings around GameMode: between mode and name, between mode and number, and from
// mode to mode by stepping. Each mode is turned into its name or number and back, so a mapping
// that loses one fails here. Input that fits no mode is treated differently by the two readers: a
// name gives std::nullopt, a number gives Classic.
TEST(GameModeTest, EachModeReadsBackFromItsNameAndNothingElseIsAMode) {
    for (const GameMode mode : {GameMode::kClassic, GameMode::kRush}) {
        EXPECT_EQ(parseGameMode(gameModeName(mode)), mode) << gameModeName(mode);
    }
    EXPECT_STREQ(gameModeName(GameMode::kClassic), "classic");
    EXPECT_STREQ(gameModeName(GameMode::kRush), "rush");
    for (const char* text : {"", "Classic", "RUSH", " rush", "rush\n", "rus", "rushh", "0"}) {
        EXPECT_EQ(parseGameMode(text), std::nullopt) << '"' << text << '"';
    }
    // The explicit length keeps the NUL and the x after it; read as a C string this would be plain
    // "rush".
    EXPECT_EQ(parseGameMode(std::string("rush\0x", 6)), std::nullopt);
}

TEST(GameModeTest, EveryKeptNumberIsOneModeAndAnyOtherIsClassic) {
    for (const GameMode mode : {GameMode::kClassic, GameMode::kRush}) {
        const int number = gameModeNumber(mode);
        EXPECT_GE(number, kFirstGameMode);
        EXPECT_LE(number, kLastGameMode);
        EXPECT_EQ(gameModeOfNumber(number), mode) << number;
    }
    EXPECT_NE(gameModeNumber(GameMode::kClassic), gameModeNumber(GameMode::kRush));
    EXPECT_EQ(gameModeOfNumber(kFirstGameMode), GameMode::kClassic) << "the default is Classic";
    // The last value is the smallest int, written as a difference because 2147483648 does not fit
    // an int.
    for (const int number : {kFirstGameMode - 1, kLastGameMode + 1, -2147483647 - 1}) {
        EXPECT_EQ(gameModeOfNumber(number), GameMode::kClassic) << number;
    }
}

TEST(GameModeTest, StepsGoRoundBothWaysAndTitlesAreCapitalised) {
    struct Case {
        GameMode from;
        int step;
        GameMode to;
    };
    // With two modes an odd step switches and an even one comes back; -3 from Classic must reach
    // Rush, though % alone leaves a negative remainder.
    const Case cases[] = {
        {GameMode::kClassic, 1, GameMode::kRush},  {GameMode::kRush, 1, GameMode::kClassic},
        {GameMode::kClassic, -1, GameMode::kRush}, {GameMode::kRush, -1, GameMode::kClassic},
        {GameMode::kRush, 2, GameMode::kRush},     {GameMode::kClassic, -3, GameMode::kRush},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stepGameMode(c.from, c.step), c.to) << gameModeName(c.from) << " step " << c.step;
    }
    EXPECT_STREQ(gameModeTitle(GameMode::kClassic), "Classic");
    EXPECT_STREQ(gameModeTitle(GameMode::kRush), "Rush");
}

}  // namespace
