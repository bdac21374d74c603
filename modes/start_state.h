#pragma once

#include "core/state.h"
#include "modes/game_ahead.h"
#include "render/sprite.h"

// The title screen: the splash picture, then the instructions, then the game.
class StartState final : public State {
public:
    StartState() : State("start") {}

    bool enter(State* previous) override;
    void onDisplay() override;
    // Once the title has shown, makes one piece of the game ready per pass.
    void onIdle() override;
    void onMouse(int button, int buttonState, int x, int y) override;
    bool isStill() const override { return true; }

    static constexpr const char* kSplashPicture = "./img/splash.jpg";

    Sprite sprite;
    bool showingInstructions = false;

private:
    bool shown_ = false;  // drawn since entered: the first frame is not held up
    GameAhead ahead_;
};
