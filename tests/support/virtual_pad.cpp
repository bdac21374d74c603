/*
 * Attaches a virtual joystick to SDL and keeps it open: button() and axis() write through that
 * handle, and unplug() closes it before detaching the device.
 */
#include "support/virtual_pad.h"

VirtualPad::VirtualPad(const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // Shifting 1 by the count and subtracting 1 sets one bit per button: a count of 6 would give
    // 0x3F.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) {
        id_ = SDL_JoystickGetDeviceInstanceID(index);
        joystick_ = SDL_JoystickOpen(index);
    }
}

void VirtualPad::button(SDL_GameControllerButton which, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, which, down ? 1 : 0);
}

void VirtualPad::axis(SDL_GameControllerAxis which, int value) {
    SDL_JoystickSetVirtualAxis(joystick_, which, static_cast<Sint16>(value));
}

// Device numbers shift as pads come and go; the instance number does not.
void VirtualPad::unplug() {
    // Lets the destructor follow an explicit unplug() or a failed attach without closing anything.
    if (joystick_ == nullptr) {
        return;
    }
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id_) {
            SDL_JoystickDetachVirtual(i);
            // Detaching changes the device numbers, so the loop stops here.
            return;
        }
    }
}
