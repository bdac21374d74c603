// Replays with the real game under Xvfb: a game played to its end leaves its replay, which
// checks as matching and plays back in the window to the same count; left alone on the title
// the game plays its demo, which a click ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "support/game_process.h"
#include "support/screen_measures.h"
#include "support/temp_dir.h"

namespace {

const std::string kGameDir = CHUTEWISE_GAME_DIR;
// With every ramp off, a game lasts about a minute of game time, which a busy machine stretches.
constexpr double kGameLength = 300.0;
// Pixel (420, 317) lies on ramp 20's line, (120, 317) on ramp 16's.
constexpr int kRampX[2] = {420, 120};
constexpr int kRampY = 317;

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// "... N sorted" at the end of the first line of text that starts with start; -1 when none.
int sortedIn(const std::string& text, const std::string& start) {
    const std::size_t at = text.find(start);
    if (at == std::string::npos) {
        return -1;
    }
    return std::atoi(text.c_str() + at + start.size());
}

class Replays : public ::testing::TestWithParam<const char*> {};

TEST_P(Replays, TheLastGameChecksAsMatchingAndPlaysBackToItsCount) {
    const std::string mode = GetParam();
    const TempDir attached;
    std::string replay;
    {
        GameProcess game(kGameDir, "./chutewise", {"--mode", mode});
        ASSERT_TRUE(game.waitForWindow()) << game.output();
        ASSERT_EQ(game.enterLiveGame().width, 800) << "the game never started";
        // Two ramps on and one off again, so the replay has inputs to repeat.
        game.click(kRampX[0], kRampY);
        game.click(kRampX[1], kRampY);
        GameProcess::sleepSeconds(3.0);
        game.key("p");
        GameProcess::sleepSeconds(0.5);
        game.key("p");
        game.click(kRampX[0], kRampY);
        ASSERT_TRUE(game.waitForOutput("./img/end.jpg", kGameLength)) << game.output();
        replay = game.dataHome() + "/chutewise/last-game.replay";
        ASSERT_TRUE(GameProcess::waitUntil([&] { return exists(replay); })) << game.output();
        game.key("Escape");
        ASSERT_EQ(game.waitForExit(GameProcess::kPatience), 0) << game.output();
        // A copy, as one attached to a bug report would be: the game's folder goes with it.
        ASSERT_EQ(runCommand("cp " + replay + " " + attached.path() + "/").exitCode, 0);
        EXPECT_EQ(runCommand("grep -x 'mode " + mode + "' " + replay).exitCode, 0);
    }
    replay = attached.file("last-game.replay");

    const CommandResult check =
        runCommand("cd " + kGameDir + " && ./chutewise --check-replay " + replay + " 2>&1");
    EXPECT_EQ(check.exitCode, 0) << check.output;
    const int sorted = sortedIn(check.output, replay + ": ");
    EXPECT_GE(sorted, 0) << check.output;
    EXPECT_EQ(check.output, replay + ": " + std::to_string(sorted) + " sorted, replay matches\n");

    // In the window at four times the speed, to the same end.
    GameProcess watch(kGameDir, "./chutewise", {"--replay", replay});
    ASSERT_TRUE(watch.waitForWindow()) << watch.output();
    const Screenshot first = watch.screenshot();
    watch.key("4");
    ASSERT_TRUE(watch.waitForOutput("Replay over: ", kGameLength)) << watch.output();
    EXPECT_EQ(sortedIn(watch.output(), "Replay over: "), sorted) << watch.output();
    EXPECT_TRUE(watch.running()) << "the count stays on screen";
    watch.key("Escape");
    EXPECT_EQ(watch.waitForExit(GameProcess::kPatience), 0) << watch.output();
    EXPECT_EQ(first.width, 800);
}

INSTANTIATE_TEST_SUITE_P(EachMode, Replays, ::testing::Values("classic", "rush"),
                         [](const auto& info) { return std::string(info.param); });

TEST(AttractMode, StartsOnAQuietTitleAndAClickEndsIt) {
    GameProcess game(kGameDir);
    ASSERT_TRUE(game.waitForWindow()) << game.output();
    const Screenshot title = game.screenshot();
    // The title stands still: a demo shows as a field with falling mail, far from it.
    GameProcess::sleepSeconds(25.0);
    EXPECT_LT(meanAbsoluteDifference(title, game.screenshot(), 0, 0, 800, 600), 1.0)
        << "the demo came before 30 s";
    const std::optional<Screenshot> demo = game.waitForScreen(
        [&](const Screenshot& shot) {
            return meanAbsoluteDifference(title, shot, 0, 0, 800, 600) > 20.0;
        },
        30.0);
    ASSERT_TRUE(demo.has_value()) << "no demo after 55 s\n" << game.output();
    // It moves: mail falls.
    EXPECT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        return meanAbsoluteDifference(*demo, shot, 0, 0, 800, 600) > 0.2;
    }));

    game.click(400, 300);
    // Back to the title as it was, not on to the instructions.
    EXPECT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        return meanAbsoluteDifference(title, shot, 0, 0, 800, 600) < 1.0;
    })) << game.output();
    // The demo kept nothing: no replay of it, no best.
    EXPECT_FALSE(exists(game.dataHome() + "/chutewise/last-game.replay"));
    game.key("Escape");
    EXPECT_EQ(game.waitForExit(GameProcess::kPatience), 0) << game.output();
}

}  // namespace
