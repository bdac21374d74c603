// The top-ten table kept by the real binary: two windows whose games end together keep both
// entries, a name typed on the game-over screen is kept for the entry after a restart, and an
// entry's replay is watched from the scores screen, which comes back after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "core/score_store.h"
#include "core/score_tables.h"
#include "support/game_process.h"
#include "support/screen_measures.h"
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

// The shipped demo kept as an entry's replay: the scores screen plays it, Escape stops it and a
// click at its end comes back, each time to the scores screen, from which Escape goes to the
// title (had watching led to the title, that Escape would have quit).
TEST(Scores, AnEntrysReplayIsWatchedAndTheScoresScreenComesBack) {
    TempDir home;
    std::filesystem::create_directories(home.file("chutewise/replays"));
    std::ofstream(home.file("chutewise/scores"))
        << "version=2\nclassic.100.1=58 2027-01-04 4 180 e1 Demo\n";
    std::filesystem::copy_file(kGameDir + "/demo/attract.replay",
                               home.file("chutewise/replays/e1.replay"));
    GameProcess game(kGameDir, home.path());
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    const Screenshot title = game.screenshot();
    const auto near = [](const Screenshot& shot) {
        return [&shot](const Screenshot& now) {
            return meanAbsoluteDifference(shot, now, 0, 0, 800, 600) < 1.0;
        };
    };
    const auto far = [](const Screenshot& shot) {
        return [&shot](const Screenshot& now) {
            return meanAbsoluteDifference(shot, now, 0, 0, 800, 600) > 20.0;
        };
    };
    game.key("Down Down Down Return");
    const std::optional<Screenshot> scoresScreen = game.waitForScreen(far(title));
    ASSERT_TRUE(scoresScreen.has_value()) << game.output();
    GameProcess::sleepSeconds(0.5);
    const Screenshot table = game.screenshot();

    game.key("Return");
    ASSERT_TRUE(game.waitForScreen(far(table))) << "no replay\n" << game.output();
    game.key("Escape");
    EXPECT_TRUE(game.waitForScreen(near(table))) << "Escape leads back to the scores";
    ASSERT_TRUE(game.running());

    game.key("Return");
    ASSERT_TRUE(game.waitForScreen(far(table))) << game.output();
    game.key("4");
    ASSERT_TRUE(game.waitForOutput("Replay over: ", 240.0)) << game.output();
    game.click(400, 300);
    EXPECT_TRUE(game.waitForScreen(near(table))) << "its end leads back to the scores";
    // On to the title, where the next Escape quits.
    game.key("Escape");
    EXPECT_TRUE(game.waitForScreen(far(table))) << game.output();
    EXPECT_TRUE(game.running());
    game.key("Escape");
    EXPECT_EQ(game.waitForExit(GameProcess::kPatience), 0) << game.output();
}

}  // namespace
