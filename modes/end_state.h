#pragma once

#include "render/sprite.h"
#include "shell/state.h"

// The game-over screen.
class EndState final : public State {
public:
    EndState() : State("end") {}

    Sprite sprite;
};
