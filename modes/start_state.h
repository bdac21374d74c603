#pragma once

#include "core/state.h"
#include "render/sprite.h"

// The title screen: the splash picture, then the instructions, then the game.
class StartState final : public State {
public:
    StartState() : State("start") {}

    bool enter(State* previous) override;
    void onDisplay() override;
    void onMouse(int button, int buttonState, int x, int y) override;
    // S opens the scores screen, which comes back here.
    void onKeyboard(unsigned char key, int x, int y) override;
    bool isStill() const override { return true; }

    static constexpr const char* kSplashPicture = "./img/splash.jpg";

    Sprite sprite;
    bool showingInstructions = false;
};
