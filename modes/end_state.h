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
    bool isStill() const override { return true; }

    Sprite sprite;
    float enteredAt = 0.0f;
    std::unique_ptr<Font> font;
    std::unique_ptr<TextSprite> messageText;
};
