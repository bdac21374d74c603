// The top-ten table kept by the real binary: two windows whose games end together keep both
// entries, and a name typed on the game-over screen is kept for the entry after a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "core/score_store.h"
#include "core/score_tables.h"
#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

const std::string kGameDir = CHUTEWISE_GAME_DIR;
// With every ramp off, a game lasts about a minute of game time, which a busy machine stretches.
constexpr double kGameLength = 300.0;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

ScoreTable classicTable(const TempDir& home) {
    const auto tables = parseScores(readAll(home.file("chutewise/scores")));
    return tables ? tables->table(classicFullSpeed()) : ScoreTable{};
}

// A game started in home with its window at (x, y), left alone until it is over.
std::unique_ptr<GameProcess> gameLeftAlone(const TempDir& home, int x = 0, int y = 0) {
    auto game = std::make_unique<GameProcess>(kGameDir, home.path());
    EXPECT_TRUE(game->waitForWindow()) << game->output();
    game->moveWindow(x, y);
    EXPECT_EQ(game->enterLiveGame().width, 800) << "the game never started";
    return game;
}

TEST(Scores, TwoGamesEndingAtOnceKeepBothEntries) {
    TempDir home;
    // The same seed: both games sort the same count and end at about the same moment. Each
    // window stays partly in sight, as a fully covered one would pause its game.
    auto first = gameLeftAlone(home);
    auto second = gameLeftAlone(home, 480, 424);
    ASSERT_TRUE(first->waitForOutput("./img/end.jpg", kGameLength)) << first->output();
    ASSERT_TRUE(second->waitForOutput("./img/end.jpg", kGameLength)) << second->output();
    ASSERT_TRUE(GameProcess::waitUntil([&] { return classicTable(home).size() == 2; }))
        << readAll(home.file("chutewise/scores"));
    const ScoreTable table = classicTable(home);
    EXPECT_GT(table[0].count, 0);
    EXPECT_EQ(table[0].count, table[1].count) << "one seed, one game";
    for (GameProcess* game : {first.get(), second.get()}) {
        game->key("Escape");
        EXPECT_EQ(game->waitForExit(GameProcess::kPatience), 0);
    }
}

TEST(Scores, AGameEntersTheTableItsNameIsTypedAndKeptAfterARestart) {
    TempDir home;
    {
        auto game = gameLeftAlone(home);
        ASSERT_TRUE(game->waitForOutput("./img/end.jpg", kGameLength)) << game->output();
        ASSERT_TRUE(GameProcess::waitUntil([&] { return classicTable(home).size() == 1; }))
            << "the game is entered at once";
        // Clear the name offered, then type one with an M, which elsewhere mutes.
        std::string erase;
        for (int n = 0; n < 20; ++n) {
            erase += " BackSpace";
        }
        game->key(erase.substr(1));
        game->key("M i m a Return");
        ASSERT_TRUE(GameProcess::waitUntil([&] {
            const ScoreTable table = classicTable(home);
            return !table.empty() && table[0].name == "Mima";
        })) << readAll(home.file("chutewise/scores"));
        EXPECT_EQ(readAll(home.file("chutewise/settings")).find("muted=1"), std::string::npos)
            << "M was a letter of the name";
        game->key("Escape");
        EXPECT_EQ(game->waitForExit(GameProcess::kPatience), 0);
    }
    const ScoreTable kept = classicTable(home);
    // The next run finds the entry and offers the name for its own game.
    auto again = gameLeftAlone(home);
    ASSERT_TRUE(again->waitForOutput("./img/end.jpg", kGameLength)) << again->output();
    ASSERT_TRUE(GameProcess::waitUntil([&] { return classicTable(home).size() == 2; }));
    const ScoreTable table = classicTable(home);
    EXPECT_EQ(table[0], kept[0]);
    EXPECT_EQ(table[1].name, "Mima") << "the last name typed is offered";
    again->key("Escape");
    EXPECT_EQ(again->waitForExit(GameProcess::kPatience), 0);
}

}  // namespace
