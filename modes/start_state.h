#pragma once

#include <optional>

#include "core/state.h"
#include "render/sprite.h"

// The title screen: the splash picture, then the instructions, then the game. Left alone for
// kAttractSeconds it plays a demo game, and comes back here when the player does anything.
class StartState final : public State {
public:
    StartState() : State("start") {}

    bool enter(State* previous) override;
    void onIdle() override;
    void onDisplay() override;
    void onMouse(int button, int buttonState, int x, int y) override;
    void onMotion(int x, int y) override;
    void onPassiveMotion(int x, int y) override;
    void onKeyboard(unsigned char key, int x, int y) override;
    void onSpecial(int key, int x, int y) override;
    void onAction(Action action) override;
    bool isStill() const override { return true; }

    static constexpr const char* kSplashPicture = "./img/splash.jpg";
    // The demo the game ships, for a player who has no replay of their own kept yet.
    static constexpr const char* kShippedDemo = "./demo/attract.replay";
    // Whole seconds of game time without input, passed strictly, before the demo starts.
    static constexpr int kAttractSeconds = 30;

    Sprite sprite;
    bool showingInstructions = false;

private:
    void noteInput();
    void startDemo();

    int quietSince_ = 0;  // FrameClock::seconds at the last input, or when the screen came
};
