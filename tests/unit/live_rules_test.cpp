// The live game's rules played without a window: no GL context, font or sound output, driven
// by given frame times, as a replay or a simulator would drive them.
#include "modes/live_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "modes/game_sounds.h"
#include "render/gl_context.h"
#include "support/capture_stdout.h"
#include "support/recording_sound_output.h"

namespace {

// What a whole game came to, and a digest of every frame of it: each count and each piece's
// centre, bit for bit.
struct PlayedGame {
    int frames = 0;
    int sortedCount = 0;
    int lives = 0;
    int mostPiecesAtOnce = 0;
    std::uint64_t digest = 1469598103934665603u;

    void mix(std::uint64_t value) {
        digest ^= value;
        digest *= 1099511628211u;
    }
    void mixFloat(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        mix(bits);
    }
};

constexpr int kMostFrames = 60 * 60 * 30;  // half an hour of play at 60 frames a second

// A seeded game from its start to its end, at frame times that vary as a real machine's do
// (up to the 0.03 s cap), with the whole seconds counted the way the frame clock counts them.
// A ramp is switched now and then, so pieces land, slide and get stuck on the way down.
PlayedGame playSeededGame(unsigned seed, SoundManager* sounds = nullptr) {
    std::srand(seed);
    LiveRules rules(sounds);
    rules.startGame(0);

    PlayedGame game;
    double elapsed = 0.0;
    while (!rules.isOver() && game.frames < kMostFrames) {
        const float dt = 0.01f + 0.002f * static_cast<float>(game.frames % 11);
        elapsed += dt;
        rules.step(dt, static_cast<int>(elapsed));
        ++game.frames;
        if (game.frames % 97 == 0) {
            rules.switchRamp(static_cast<std::size_t>((game.frames / 97) * 13 % 40));
        }

        game.mix(static_cast<std::uint64_t>(rules.sortedCount));
        game.mix(static_cast<std::uint64_t>(rules.lives));
        game.mixFloat(rules.nextSpawnTime);
        for (const auto& box : rules.boxes) {
            game.mixFloat(box->position.x);
            game.mixFloat(box->position.y);
            game.mixFloat(box->angle);
        }
        game.mostPiecesAtOnce =
            std::max(game.mostPiecesAtOnce, static_cast<int>(rules.boxes.size()));
    }
    game.sortedCount = rules.sortedCount;
    game.lives = rules.lives;
    return game;
}

TEST(LiveRulesTest, ASeededGameRunsToItsEndTheSameEveryTimeWithNoWindow) {
    ASSERT_FALSE(hasCurrentGLContext()) << "these rules must run without a GL context";
    CaptureStdout output;

    const PlayedGame first = playSeededGame(7);
    const PlayedGame second = playSeededGame(7);

    ASSERT_LT(first.frames, kMostFrames) << "the game never ended";
    EXPECT_LE(first.lives, 0);
    EXPECT_GT(first.sortedCount, 0);
    EXPECT_GT(first.mostPiecesAtOnce, 1);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.sortedCount, first.sortedCount);
    EXPECT_EQ(second.lives, first.lives);
    EXPECT_EQ(second.digest, first.digest);
    // Another seed is another game: the digest does see the mail.
    EXPECT_NE(playSeededGame(8).digest, first.digest);
    // No picture, font or sound was asked for, so nothing was reported missing.
    EXPECT_EQ(output.take(), "");
    EXPECT_FALSE(hasCurrentGLContext());
}

TEST(LiveRulesTest, SoundsGoToTheGivenManagerAndAGameWithoutOneIsTheSame) {
    SoundManager sounds;
    sounds.init();
    loadGameSounds(sounds);
    RecordingSoundOutput recorder(sounds);

    const PlayedGame heard = playSeededGame(7, &sounds);
    const std::vector<std::string> played = recorder.take();

    EXPECT_EQ(heard.digest, playSeededGame(7).digest);
    const auto count = [&played](const char* name) {
        return std::count(played.begin(), played.end(), std::string(name));
    };
    EXPECT_GT(count(GameSound::kSpawn), 0);
    EXPECT_EQ(count(GameSound::kGood) + count(GameSound::kExtraLife), heard.sortedCount);
    EXPECT_EQ(count(GameSound::kExtraLife), heard.sortedCount / 4);
    // Every ramp switch played its sound; the background loop is not the rules' to play.
    EXPECT_EQ(count(GameSound::kRampOut) + count(GameSound::kRampIn), heard.frames / 97);
    EXPECT_EQ(count(GameSound::kBackground), 0);
}

}  // namespace
