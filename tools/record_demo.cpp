// Records the demo game the title screen shows to a player who has no replay of their own:
// the scripted player plays a seeded game at 60 frames a second until it is over.
//   record_demo OUT [SEED [STEERED_SECONDS]]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "modes/demo_player.h"
#include "modes/live_rules.h"
#include "modes/replay_files.h"
#include "modes/replay_header.h"
#include "modes/replay_recorder.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: record_demo OUT [SEED [STEERED_SECONDS]]\n");
        return 2;
    }
    const unsigned seed =
        argc >= 3 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u;
    const float steeredSeconds = argc == 4 ? std::strtof(argv[3], nullptr) : 100.0f;
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr int kMostFrames = 60 * 60 * 10;

    ReplayRecorder recorder;
    ReplayHeader header = newReplayHeader(CHUTEWISE_VERSION, seed);
    header.name = "Demo";
    recorder.begin(header);
    LiveRules rules;
    rules.recorder = &recorder;
    std::srand(seed);
    rules.startGame(0);
    DemoPlayer player(steeredSeconds);
    double time = 0.0;
    for (int frame = 0; frame < kMostFrames && !rules.isOver(); ++frame) {
        player.act(rules, kFrame);
        time += kFrame;
        rules.step(kFrame, static_cast<int>(time));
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
    std::printf("%s: seed %u, %d sorted in %u frames\n", argv[1], seed, replay.end.sorted,
                replay.end.frames);
    return 0;
}
