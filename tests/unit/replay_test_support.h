#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <vector>

#include "core/replay_data.h"
#include "modes/live_rules.h"
#include "modes/replay_recorder.h"
#include "tools/balance/route_book.h"
#include "tools/balance/scripted_player.h"

// Scripted games for the replay tests: how the frames come and how the ramps are switched.
enum class FrameTimes {
    steady,   // 1/60 s every frame
    jittery,  // anything from 0 to the 0.03 s cap, as a busy machine gives
    capped,   // every frame a stall, held at the cap
};

enum class Inputs {
    none,           // nobody plays: every piece falls straight down
    strongPlayer,   // the strong scripted player steers for a while, then lets the game end
    averagePlayer,  // the same with the average one, who misreads and misclicks
    randomRamps,    // a ramp switched at random now and then, pauses too
};

struct GameScript {
    const char* name;
    unsigned seed;
    FrameTimes frames;
    Inputs inputs;
    GameMode mode = GameMode::kClassic;
    int speed = 100;  // percent of full speed: the game's clock hands the rules shorter steps
    int startSecond = 0;
};

inline void PrintTo(const GameScript& script, std::ostream* os) {
    *os << script.name;
}

// Every corner of every piece after one frame, bit for bit, and the counts.
struct FrameSnapshot {
    std::vector<std::uint32_t> cornerBits;
    int sorted = 0;
    int lives = 0;

    bool operator==(const FrameSnapshot& other) const {
        return cornerBits == other.cornerBits && sorted == other.sorted && lives == other.lives;
    }
};

inline FrameSnapshot snapshotOf(const LiveRules& rules) {
    FrameSnapshot shot;
    for (const auto& box : rules.boxes) {
        for (const BodyPoint& corner : box->corners) {
            for (const float value : {corner.position.x, corner.position.y}) {
                std::uint32_t bits = 0;
                std::memcpy(&bits, &value, sizeof bits);
                shot.cornerBits.push_back(bits);
            }
        }
    }
    shot.sorted = rules.sortedCount;
    shot.lives = rules.lives;
    return shot;
}

struct RecordedGame {
    Replay replay;
    std::vector<FrameSnapshot> frames;  // after each frame, in order
};

// The routes the scripted players know, worked out once: building them draws from std::rand.
inline const RouteBook& routeBook() {
    static const RouteBook book;
    return book;
}

// Plays script to its game over with a recorder on the rules, as the live mode does.
inline RecordedGame recordScriptedGame(const GameScript& script) {
    constexpr int kMostFrames = 60 * 60 * 10;
    // The players play this long, then switch a ramp off every 0.3 s, so every game ends.
    constexpr double kPlayedSeconds = 40.0;
    const RouteBook& book = routeBook();
    ReplayHeader header;
    header.gameVersion = "test";
    header.speed = std::to_string(script.speed);
    header.seed = script.seed;
    header.date = "2027-01-04T06:30:00Z";
    header.name = script.name;
    ReplayRecorder recorder;
    recorder.begin(header);
    std::srand(script.seed);
    LiveRules rules;
    rules.recorder = &recorder;
    rules.startGame(script.startSecond, script.mode);

    std::mt19937 chance(script.seed ^ 0x5eedu);
    ScriptedPlayer player(script.inputs == Inputs::averagePlayer ? averagePlayer() : strongPlayer(),
                          book, script.seed);
    RecordedGame game;
    double played = 0.0;
    double lastLetGo = 0.0;
    double time = script.startSecond;
    for (int frame = 0; frame < kMostFrames && !rules.isOver(); ++frame) {
        float dt = 1.0f / 60.0f;
        if (script.frames == FrameTimes::jittery) {
            dt = std::uniform_real_distribution<float>(0.0f, 0.03f)(chance);
        } else if (script.frames == FrameTimes::capped) {
            dt = 0.03f;
        }
        dt *= static_cast<float>(script.speed) / 100.0f;
        const bool scripted =
            script.inputs == Inputs::strongPlayer || script.inputs == Inputs::averagePlayer;
        if (scripted && played < kPlayedSeconds) {
            player.play(rules, played);
        } else if (scripted && played - lastLetGo > 0.3) {
            lastLetGo = played;
            for (std::size_t index = 0; index < rules.ramps.size(); ++index) {
                if (rules.ramps[index]->active) {
                    rules.switchRamp(index);
                    break;
                }
            }
        } else if (script.inputs == Inputs::randomRamps && chance() % 20 == 0) {
            rules.switchRamp(chance() % rules.ramps.size());
            if (chance() % 8 == 0) {
                recorder.paused();
                recorder.resumed();
            }
        }
        time += dt;
        played += dt;
        rules.step(dt, static_cast<int>(time));
        game.frames.push_back(snapshotOf(rules));
    }
    game.replay = recorder.finish(rules);
    rules.endGame();
    return game;
}
