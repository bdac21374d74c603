#pragma once

#include "shell/state.h"

// The live game.
class LiveMode final : public State {
public:
    explicit LiveMode(const char* name) : State(name) {}
};
