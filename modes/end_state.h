#pragma once

#include <memory>

#include "core/state.h"
#include "render/font.h"
#include "render/sprite.h"
#include "render/text_sprite.h"

// The game-over screen: the final count, and after a short guard a click starts a new game.
class EndState final : public State {
public:
    EndState() : State("end") {}

    bool enter(State* previous) override;
    bool leave(State* next) override;
    void onDisplay() override;
    void onMouse(int button, int buttonState, int x, int y) override;
    void onAction(Action action) override;
    // Still, except when the guard has run out since the prompt was last drawn dimmed.
    bool isStill() const override { return promptDrawnTakingClicks == takesClicks(); }

    // False during the guard, while a click is still likely meant for the game that ended.
    bool takesClicks() const;

    Sprite sprite;
    float enteredAt = 0.0f;
    // Whole seconds of the frame clock before a click counts: longer in a slower game.
    float guardSeconds = 3.0f;
    std::shared_ptr<Font> font;  // the run's font (LiveMode::runFont) while the screen shows
    std::unique_ptr<TextSprite> messageText;
    // "Click to play again" on the picture's label, dimmed while clicks are not yet taken.
    std::unique_ptr<TextSprite> promptText;

private:
    bool promptDrawnTakingClicks = false;
};
