// Records the demo game the title screen shows to a player who has no replay of their own:
// the strong scripted player plays a seeded game at 60 frames a second for a while, then
// switches its ramps off one by one and lets the game come to its end.
//   record_demo OUT [SEED [MODE [PLAYED_SECONDS]]]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "modes/game_mode.h"
#include "modes/live_rules.h"
#include "modes/replay_files.h"
#include "modes/replay_header.h"
#include "modes/replay_recorder.h"
#include "tools/balance/balance_games.h"
#include "tools/balance/route_book.h"
#include "tools/balance/scripted_player.h"

namespace {
// How often the player, done playing, switches one more ramp off.
constexpr double kLettingGoSeconds = 0.3;

void switchOneRampOff(LiveRules& rules) {
    for (std::size_t index = 0; index < rules.ramps.size(); ++index) {
        if (rules.ramps[index]->active) {
            rules.switchRamp(index);
            return;
        }
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 5) {
        std::fprintf(stderr, "usage: record_demo OUT [SEED [MODE [PLAYED_SECONDS]]]\n");
        return 2;
    }
    const unsigned seed =
        argc >= 3 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u;
    const std::optional<GameMode> mode =
        argc >= 4 ? parseGameMode(argv[3]) : std::optional<GameMode>(GameMode::kClassic);
    const double playedSeconds = argc == 5 ? std::strtod(argv[4], nullptr) : 100.0;
    if (!mode) {
        std::fprintf(stderr, "record_demo: no mode '%s'\n", argv[3]);
        return 2;
    }
    constexpr int kMostFrames = 60 * 60 * 30;

    // The book plays lone pieces, drawing from std::rand: before the game's seed.
    const RouteBook book;
    ReplayRecorder recorder;
    ReplayHeader header = newReplayHeader(CHUTEWISE_VERSION, seed);
    header.name = "Demo";
    recorder.begin(header);
    LiveRules rules;
    rules.recorder = &recorder;
    std::srand(seed);
    rules.startGame(0, *mode);
    ScriptedPlayer player(strongPlayer(), book, seed);
    double time = 0.0;
    double lastLetGo = playedSeconds;
    for (int frame = 0; frame < kMostFrames && !rules.isOver(); ++frame) {
        time += kBalanceFrameSeconds;
        rules.step(kBalanceFrameSeconds, static_cast<int>(time));
        if (time < playedSeconds) {
            player.play(rules, time);
        } else if (time - lastLetGo >= kLettingGoSeconds) {
            switchOneRampOff(rules);
            lastLetGo = time;
        }
    }
    if (!rules.isOver()) {
        std::fprintf(stderr, "record_demo: the game did not end\n");
        return 1;
    }
    const Replay replay = recorder.finish(rules);
    rules.endGame();
    if (const auto problem = saveReplay(argv[1], replay)) {
        std::fprintf(stderr, "record_demo: %s: %s\n", argv[1], problem->c_str());
        return 1;
    }
    std::printf("%s: seed %u, %s, %d sorted in %u frames\n", argv[1], seed, gameModeName(*mode),
                replay.end.sorted, replay.end.frames);
    return 0;
}
