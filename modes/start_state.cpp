#include "modes/start_state.h"

#include <GL/freeglut.h>

#include <string>

#include "core/frame_clock.h"
#include "core/output_lines.h"
#include "modes/instances.h"
#include "modes/records.h"
#include "modes/replay_files.h"
#include "render/texture_cache.h"

namespace {
// Below the title's lines, Play's line on the middle of the window (where a click always
// meant Play); six lines still end above the picture's "Click to continue".
Menu::Layout titleLayout() {
    Menu::Layout layout;
    layout.rowHeight = 34.0f;
    layout.top = Menu::kPaperInset + layout.rowHeight / 2.0f;
    layout.width = 340.0f;  // room for "Mode" and "Classic" on one line
    layout.textScale = 22.0f;
    return layout;
}

void stepMode(int step) {
    liveMode.chooseMode(stepGameMode(liveMode.chosenMode(), step));
}
}  // namespace

std::vector<Menu::Entry> StartState::titleEntries() {
    return {
        {"Play", [this] { showInstructions(); }},
        {"Mode", [] { stepMode(1); },
         [] { return std::string(gameModeTitle(liveMode.chosenMode())); },
         [](int step) { stepMode(step); }},
        {"Settings", [] { changeState(&settingsState); }},
        {"Scores", [] { changeState(&scoresState); }},
        {"Quit", [this] { quitChosen_ = true; }},
    };
}

// Set-up: a full-width picture; the top and bottom 100 units fall outside the view.
bool StartState::enter(State* previous) {
    sprite = Sprite();
    sprite.scale = {800.0f, 800.0f, 800.0f};
    sprite.position = {0.0f, 0.0f, 0.0f};
    sprite.texture = TextureCache::acquire(kSplashPicture);
    showingInstructions = false;
    shown_ = false;
    quitChosen_ = false;
    font = std::make_unique<Font>("ARIBLK.TTF", 32);
    // Back from a menu it opened, the line that opened it stays lit.
    if (previous != &settingsState && previous != &scoresState) {
        menu.chosen = 0;
    }
    menu.open(font.get(), titleEntries(), titleLayout());
    noteInput();
    return true;
}

void StartState::noteInput() {
    quietSince_ = FrameClock::seconds;
}

// While the title waits, the game's pictures go up one a pass; after a quiet while, the demo.
void StartState::onIdle() {
    if (shown_) {
        ahead_.prepareNext();
    }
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

bool StartState::leave(State*) {
    menu.close();
    font.reset();
    return true;
}

void StartState::onDisplay() {
    sprite.draw();
    if (!showingInstructions) {
        menu.draw();
    }
    shown_ = true;
}

void StartState::showInstructions() {
    showingInstructions = true;
    sprite.setTexture("./img/instructions.jpg");
}

// Input: a left release on a line chooses it, anywhere else it means Play; on the
// instructions it starts the game.
void StartState::onMouse(int button, int buttonState, int x, int y) {
    noteInput();
    if (button != GLUT_LEFT_BUTTON || buttonState != GLUT_UP) {
        return;
    }
    if (showingInstructions) {
        changeState(&liveMode);
        return;
    }
    if (!menu.click(x, y)) {
        showInstructions();
    }
}

void StartState::onMotion(int, int) {
    noteInput();
}

void StartState::onKeyboard(unsigned char, int, int) {
    noteInput();
}

void StartState::onSpecial(int, int, int) {
    noteInput();
}

void StartState::onPassiveMotion(int x, int y) {
    noteInput();
    if (showingInstructions) {
        return;
    }
    const int before = menu.chosen;
    if (menu.hover(x, y) && menu.chosen != before) {
        wantsRedraw = true;
    }
}

void StartState::onAction(Action action) {
    noteInput();
    if (showingInstructions) {
        if (action == Action::kChoose) {
            changeState(&liveMode);
        }
        return;
    }
    menu.act(action);
}
