#pragma once

#include <SDL.h>

// A pad SDL makes up, which needs no device: every button and axis a game controller has, in
// SDL's own order, so SDL's controller layer takes it for a pad. Plugged in when made (SDL's
// joystick part must be open), pulled out when it ends or unplug() is called.
class VirtualPad {
public:
    explicit VirtualPad(const char* name);
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // False when SDL would not make it; SDL_GetError() says why.
    bool plugged() const { return joystick_ != nullptr; }

    // Take effect at SDL's next joystick update (every event pump does one).
    void button(SDL_GameControllerButton which, bool down);
    void axis(SDL_GameControllerAxis which, int value);

    void unplug();

private:
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};
