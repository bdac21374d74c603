#pragma once

#include <memory>
#include <vector>

#include "core/state.h"
#include "modes/game_ahead.h"
#include "modes/menu.h"
#include "render/font.h"
#include "render/sprite.h"

// The title screen: the splash picture with the title menu, then the instructions, then the
// game. A left click that is on no line of the menu still means Play, so two clicks anywhere
// start a game. Left alone for kAttractSeconds it plays a demo game, and comes back here when
// the player does anything.
class StartState final : public State {
public:
    StartState() : State("start") {}

    bool enter(State* previous) override;
    bool leave(State* next) override;
    void onDisplay() override;
    // Once the title has shown, makes one piece of the game ready per pass; after a quiet
    // while, plays the demo.
    void onIdle() override;
    void onMouse(int button, int buttonState, int x, int y) override;
    void onMotion(int x, int y) override;
    void onPassiveMotion(int x, int y) override;
    void onKeyboard(unsigned char key, int x, int y) override;
    void onSpecial(int key, int x, int y) override;
    void onAction(Action action) override;
    bool quitChosen() const override { return quitChosen_; }
    bool isStill() const override { return true; }

    // The title menu's lines, top to bottom: a new entry is one more line here.
    std::vector<Menu::Entry> titleEntries();
    // Play: the instructions, and the next click, Enter or Space starts the game.
    void showInstructions();

    static constexpr const char* kSplashPicture = "./img/splash.jpg";
    // The demo the game ships, for a player who has no replay of their own kept yet.
    static constexpr const char* kShippedDemo = "./demo/attract.replay";
    // Whole seconds of game time without input, passed strictly, before the demo starts.
    static constexpr int kAttractSeconds = 30;

    Sprite sprite;
    bool showingInstructions = false;
    Menu menu;
    std::unique_ptr<Font> font;

private:
    void noteInput();
    void startDemo();

    bool quitChosen_ = false;
    int quietSince_ = 0;  // FrameClock::seconds at the last input, or when the screen came up
    bool shown_ = false;  // drawn since entered: the first frame is not held up
    GameAhead ahead_;
};
