#include "modes/start_state.h"

#include <GL/freeglut.h>

#include "core/frame_clock.h"
#include "core/output_lines.h"
#include "modes/instances.h"
#include "modes/records.h"
#include "modes/replay_files.h"
#include "render/texture_cache.h"

// Set-up: a full-width picture; the top and bottom 100 units fall outside the view.
bool StartState::enter(State*) {
    sprite = Sprite();
    sprite.scale = {800.0f, 800.0f, 800.0f};
    sprite.position = {0.0f, 0.0f, 0.0f};
    sprite.texture = TextureCache::acquire(kSplashPicture);
    showingInstructions = false;
    noteInput();
    return true;
}

void StartState::noteInput() {
    quietSince_ = FrameClock::seconds;
}

void StartState::onIdle() {
    if (FrameClock::seconds - quietSince_ > kAttractSeconds) {
        startDemo();
    }
}

// The player's best kept game shows what can be done; the shipped demo stands in for it.
// Without either the title stays, and tries again after another quiet while.
void StartState::startDemo() {
    noteInput();
    std::optional<Replay> demo;
    std::string problem;
    if (const std::optional<std::string> best = keptReplays.bestPath(liveMode.gameVersion)) {
        demo = loadReplay(*best, &problem);
    }
    if (!demo) {
        demo = loadReplay(kShippedDemo, &problem);
    }
    if (!demo || !isPlayableMode(demo->header.mode)) {
        OutputLines::say(
            std::string("No demo to show: ") + kShippedDemo + ": " +
            (demo ? "mode " + demo->header.mode + " is not one this game plays" : problem));
        return;
    }
    replayMode.load(std::move(*demo), ReplayMode::Purpose::demo);
    changeState(&replayMode);
}

void StartState::onDisplay() {
    sprite.draw();
}

// Input: the first left release shows the instructions, the second starts the game.
void StartState::onMouse(int button, int buttonState, int, int) {
    noteInput();
    if (button != GLUT_LEFT_BUTTON || buttonState != GLUT_UP) {
        return;
    }
    if (!showingInstructions) {
        showingInstructions = true;
        sprite.setTexture("./img/instructions.jpg");
        return;
    }
    changeState(&liveMode);
}

void StartState::onMotion(int, int) {
    noteInput();
}

void StartState::onPassiveMotion(int, int) {
    noteInput();
}

void StartState::onKeyboard(unsigned char, int, int) {
    noteInput();
}

void StartState::onSpecial(int, int, int) {
    noteInput();
}

void StartState::onAction(Action) {
    noteInput();
}
