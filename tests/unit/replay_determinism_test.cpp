// Recorded games played back: each scripted game is recorded as the live mode records it,
// written as text, read back and replayed, and every corner of every piece must come out bit
// for bit as it was, frame after frame, to the same end. A replay that was changed anywhere
// must be caught at the frame where it first goes another way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/replay_data.h"
#include "modes/live_rules.h"
#include "modes/replay_check.h"
#include "modes/replay_files.h"
#include "modes/replay_player.h"
#include "replay_test_support.h"

namespace {

// Checks that a recorded game plays back exactly, and that checkReplay notices when one doesn't.
// For the scripted tests, recordScriptedGame supplies a replay together with a snapshot taken
// after each frame. The parameterised suite steps a ReplayPlayer by hand against those snapshots,
// then asks checkReplay about the same replay. The later tests go through checkReplay alone, with
// an edited replay, another version or the demo file, and judge it by its verdict and the line it
// returns.
class ReplayDeterminism : public ::testing::TestWithParam<GameScript> {};

TEST_P(ReplayDeterminism, PlaybackRepeatsEveryCornerOfEveryFrame) {
    const RecordedGame game = recordScriptedGame(GetParam());
    ASSERT_FALSE(game.frames.empty());
    EXPECT_EQ(game.replay.header.mode, gameModeName(GetParam().mode));
    ASSERT_EQ(game.replay.end.frames, game.frames.size());

    std::string problem;
    const std::optional<Replay> read = parseReplay(formatReplay(game.replay), &problem);
    ASSERT_TRUE(read.has_value()) << problem;
    // Both must be equal before anything is played, so that a value lost in writing or reading
    // isn't mistaken for physics that went another way.
    ASSERT_EQ(*read, game.replay);

    // Another game in between draws from std::rand: the replay must not depend on it.
    std::srand(12345);
    // The recording seeded the generator with the script's own seed, so a playback that simply
    // drew on from this state would get other numbers.
    static_cast<void>(std::rand());
    LiveRules rules;
    ReplayPlayer player(*read, rules);
    player.start();
    std::size_t frame = 0;
    while (player.playFrame()) {
        // Guards the index: a playback longer than the recording stops here instead of reading
        // past the last snapshot.
        ASSERT_LT(frame, game.frames.size());
        ASSERT_EQ(snapshotOf(rules), game.frames[frame]) << "frame " << frame + 1;
        ++frame;
    }
    // The loop also ends when playback stops early, with every comparison so far passed, so the
    // count needs its own check.
    EXPECT_EQ(frame, game.frames.size());
    EXPECT_FALSE(player.difference().has_value()) << *player.difference();
    EXPECT_TRUE(rules.isOver());
    EXPECT_EQ(rules.sortedCount, game.replay.end.sorted);
    rules.endGame();

    // The version has to be the "test" that recordScriptedGame writes in the header, or the replay
    // is turned down.
    const ReplayCheck check = checkReplay("game", *read, "test");
    EXPECT_TRUE(check.matches) << check.line;
    EXPECT_EQ(check.line,
              "game: " + std::to_string(game.replay.end.sorted) + " sorted, replay matches");
}

constexpr GameMode kClassic = GameMode::kClassic;
constexpr GameMode kRush = GameMode::kRush;

// Rows that stop early take the defaults: Classic, 100 percent, second 0. The late start is
// 147483647 below the largest 32-bit int, and a game lasts at most 36000 frames of 0.03 s, or 1080
// s, so its whole seconds still fit. The names end up in the test names, so they must be unique
// and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ReplayDeterminism,
    ::testing::Values(
        GameScript{"NobodySteady", 1, FrameTimes::steady, Inputs::none},
        GameScript{"NobodyJittery", 2, FrameTimes::jittery, Inputs::none},
        GameScript{"NobodyCapped", 3, FrameTimes::capped, Inputs::none},
        GameScript{"StrongSteady", 4, FrameTimes::steady, Inputs::strongPlayer},
        GameScript{"StrongJittery", 5, FrameTimes::jittery, Inputs::strongPlayer},
        GameScript{"StrongCapped", 6, FrameTimes::capped, Inputs::strongPlayer},
        GameScript{"AverageJittery", 13, FrameTimes::jittery, Inputs::averagePlayer},
        GameScript{"RandomSteady", 7, FrameTimes::steady, Inputs::randomRamps},
        GameScript{"RandomJittery", 8, FrameTimes::jittery, Inputs::randomRamps},
        GameScript{"StrongSeedZero", 0, FrameTimes::jittery, Inputs::strongPlayer},
        GameScript{"StrongLargestSeed", 4294967295u, FrameTimes::steady, Inputs::strongPlayer},
        GameScript{"LateStart", 9, FrameTimes::jittery, Inputs::randomRamps, kClassic, 100,
                   2000000000},
        GameScript{"HalfSpeed", 10, FrameTimes::steady, Inputs::strongPlayer, kClassic, 50},
        GameScript{"RushNobody", 14, FrameTimes::steady, Inputs::none, kRush},
        GameScript{"RushStrongJittery", 15, FrameTimes::jittery, Inputs::strongPlayer, kRush},
        GameScript{"RushAverageCapped", 16, FrameTimes::capped, Inputs::averagePlayer, kRush},
        GameScript{"RushRandom", 17, FrameTimes::jittery, Inputs::randomRamps, kRush, 75}),
    [](const auto& info) { return std::string(info.param.name); });

// The index of the first ramp switch, and the frame it comes before, counted from 1.
std::size_t firstRampSwitch(const Replay& replay, std::uint32_t* frameOfIt) {
    // Frames passed so far: for the events frame, frame, ramp the result is index 2 and frame 3.
    std::uint32_t frames = 0;
    for (std::size_t i = 0; i < replay.events.size(); ++i) {
        if (replay.events[i].kind == ReplayEvent::Kind::ramp) {
            *frameOfIt = frames + 1;
            return i;
        }
        frames += replay.events[i].kind == ReplayEvent::Kind::frame ? 1 : 0;
    }
    // Without a ramp switch the result is one past the last event and frameOfIt is left as it was,
    // so callers check the index first.
    return replay.events.size();
}

std::size_t eventOfFrame(const Replay& replay, std::uint32_t frame) {
    std::uint32_t frames = 0;
    for (std::size_t i = 0; i < replay.events.size(); ++i) {
        // Only a frame event reaches the increment, so ramp switches are skipped. Frame numbers
        // start at 1; a frame that isn't there gives events.size(), which must not be used as an
        // index.
        if (replay.events[i].kind == ReplayEvent::Kind::frame && ++frames == frame) {
            return i;
        }
    }
    return replay.events.size();
}

TEST(ReplayChanged, IsCaughtAtTheFrameWhereItFirstDiffers) {
    const RecordedGame game =
        recordScriptedGame({"Changed", 11, FrameTimes::jittery, Inputs::strongPlayer});
    const Replay& original = game.replay;
    // The cases below edit or cut at frame 500, so the game has to run well past it.
    ASSERT_GT(original.end.frames, 600u);
    std::uint32_t switchFrame = 0;
    const std::size_t switchEvent = firstRampSwitch(original, &switchFrame);
    ASSERT_LT(switchEvent, original.events.size());

    struct Change {
        const char* what;
        // A plain function pointer takes only lambdas that capture nothing, so the event's index
        // is handed in as an argument.
        void (*apply)(Replay&, std::size_t switchEvent);
        std::string differsAt;  // the start of what the check must say after the name
    };
    const std::string frame500 = "replay differs at frame 500:";
    const std::string atSwitch = "replay differs at frame " + std::to_string(switchFrame) + ":";
    // Each expected text is built from the original, so it names the frame of the unchanged game.
    // Ramp numbers run from 0 to 39: the modulo turns 39 into 0, and 40 is the first that doesn't
    // exist. Flipping one bit of a state hash leaves the play itself alone and spoils only the
    // comparison. Where another seed first shows isn't known beforehand, so that case gives no
    // frame number.
    const Change changes[] = {
        {"a frame time a little longer",
         [](Replay& r, std::size_t) { r.events[eventOfFrame(r, 500)].dtBits += 1u << 16; },
         frame500},
        {"a frame's recorded state",
         [](Replay& r, std::size_t) { r.events[eventOfFrame(r, 500)].stateHash ^= 1; }, frame500},
        {"another ramp switched",
         [](Replay& r, std::size_t at) { r.events[at].ramp = (r.events[at].ramp + 1) % 40; },
         atSwitch},
        {"a ramp switch left out",
         [](Replay& r, std::size_t at) {
             r.events.erase(r.events.begin() + static_cast<std::ptrdiff_t>(at));
         },
         atSwitch},
        {"no such ramp", [](Replay& r, std::size_t at) { r.events[at].ramp = 40; }, atSwitch},
        {"the mail of another seed", [](Replay& r, std::size_t) { r.header.seed += 1; },
         "replay differs at frame "},
        {"another count at the end", [](Replay& r, std::size_t) { r.end.sorted += 1; },
         "replay differs at frame " + std::to_string(original.end.frames) + ": ends with"},
        {"another final state", [](Replay& r, std::size_t) { r.end.stateHash ^= 1; },
         "replay differs at frame " + std::to_string(original.end.frames) +
             ": the final state differs"},
        {"frames after the game over",
         [](Replay& r, std::size_t) {
             // The end's frame count goes up with the added event so that the two still agree, and
             // the extra frame itself is what must be reported.
             r.events.push_back(r.events[eventOfFrame(r, 1)]);
             ++r.end.frames;
         },
         "replay differs at frame " + std::to_string(original.end.frames) +
             ": the game is already over"},
        {"cut before the game over",
         [](Replay& r, std::size_t) {
             // The index plus one keeps frame 500 itself. The sorted count and final hash still
             // belong to the full game, but the missing game over must be what is reported.
             r.events.resize(eventOfFrame(r, 500) + 1);
             r.end.frames = 500;
         },
         frame500 + " the game is not over"},
    };
    for (const Change& change : changes) {
        Replay changed = original;
        change.apply(changed, switchEvent);
        const ReplayCheck check = checkReplay("game", changed, "test");
        EXPECT_FALSE(check.matches) << change.what;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test and the rest of the line is free.
        EXPECT_EQ(check.line.rfind("game: " + change.differsAt, 0), 0u)
            << change.what << ": " << check.line;
    }
}

TEST(ReplayRefused, FromAnotherGameVersionOrAnUnknownModeWithoutPlaying) {
    Replay replay = recordScriptedGame({"Version", 12, FrameTimes::steady, Inputs::none}).replay;
    ReplayCheck check = checkReplay("old", replay, "9.9.9");
    EXPECT_FALSE(check.matches);
    EXPECT_EQ(check.line,
              "old: recorded by chutewise test, this is 9.9.9: it can't be checked here");
    replay.header.mode = "marathon";
    check = checkReplay("odd", replay, "test");
    EXPECT_FALSE(check.matches);
    EXPECT_EQ(check.line, "odd: mode 'marathon' is not one this game plays");
}

// The demo the title shows must still be the game it was: after a change to the rules or the
// physics, `make demo` records it again.
TEST(ShippedDemo, PlaysBackAsRecorded) {
    std::string problem;
    const std::optional<Replay> demo = loadReplay("./demo/attract.replay", &problem);
    ASSERT_TRUE(demo.has_value()) << problem;
    // The demo's own version is passed in, so it can't be turned down for its version and the
    // playback decides.
    const ReplayCheck check = checkReplay("demo", *demo, demo->header.gameVersion);
    EXPECT_TRUE(check.matches) << check.line;
    EXPECT_GT(demo->end.sorted, 10) << "a demo worth watching";
}

}  // namespace
