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
// start a game.
class StartState final : public State {
public:
    StartState() : State("start") {}

    bool enter(State* previous) override;
    bool leave(State* next) override;
    void onDisplay() override;
    // Once the title has shown, makes one piece of the game ready per pass.
    void onIdle() override;
    void onMouse(int button, int buttonState, int x, int y) override;
    void onPassiveMotion(int x, int y) override;
    void onAction(Action action) override;
    bool quitChosen() const override { return quitChosen_; }
    bool isStill() const override { return true; }

    // The title menu's lines, top to bottom: a new entry is one more line here.
    std::vector<Menu::Entry> titleEntries();
    // Play: the instructions, and the next click, Enter or Space starts the game.
    void showInstructions();

    static constexpr const char* kSplashPicture = "./img/splash.jpg";

    Sprite sprite;
    bool showingInstructions = false;
    Menu menu;
    std::unique_ptr<Font> font;

private:
    bool quitChosen_ = false;
    bool shown_ = false;  // drawn since entered: the first frame is not held up
    GameAhead ahead_;
};
