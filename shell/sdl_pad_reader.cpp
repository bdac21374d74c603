/*
 * Turns all connected gamepads into one list of Actions per reading. A reading drains SDL's events
 * for pads and button presses, then polls sticks and d-pads for the held way, which PadRepeat
 * turns into moves; a move therefore comes after the buttons in the list. SDL's controller
 * subsystem is opened by the first reading, not by the constructor, so the reader can be built
 * while another thread still has its turn with SDL.
 */
#include "shell/sdl_pad_reader.h"

#include <SDL.h>

#include <string>

#include "core/library_turn.h"
#include "core/output_lines.h"
#include "shell/pad_direction.h"

namespace {

// What a pressed button asks for. The d-pad moves through the held way instead; every other
// button reaches the screens as kOtherButton, which asks for nothing but ends the demo.
std::optional<Action> actionOfButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Action::kChoose;
        case SDL_CONTROLLER_BUTTON_B:
            return Action::kBack;
        case SDL_CONTROLLER_BUTTON_START:
            return Action::kPause;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return std::nullopt;
        default:
            return Action::kOtherButton;
    }
}

struct ControllerCloser {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};

std::string nameOf(SDL_GameController* controller) {
    // SDL has no name for some controllers and returns null, which std::string must not be built
    // from.
    const char* const name = SDL_GameControllerName(controller);
    return name != nullptr && *name != '\0' ? name : "unnamed pad";
}

}  // namespace

struct SdlPadReader::Pad {
    std::unique_ptr<SDL_GameController, ControllerCloser> controller;
    SDL_JoystickID id = -1;
    bool stickPointing = false;  // for the stick's dead zone, which is wider on the way back
};

SdlPadReader::SdlPadReader() = default;

SdlPadReader::~SdlPadReader() {
    // If the subsystem never opened, SDL is left alone. The controllers are closed by clearing the
    // list, which has to happen before their subsystem is shut down.
    if (opened_ == Opened::yes) {
        LibraryTurn::check(LibraryTurn::SharedLibrary::sdl);
        pads_.clear();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool SdlPadReader::open() {
    // A failure is remembered as well, so it is reported once and not tried again at every
    // reading.
    if (opened_ != Opened::notYet) {
        return opened_ == Opened::yes;
    }
    // The game takes no quit from SDL: Ctrl+C and kill must still end it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // South is "choose" on every pad, whatever letter its maker prints there.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        opened_ = Opened::failed;
        OutputLines::say(std::string("Gamepads unavailable: ") + SDL_GetError());
        return false;
    }
    // Pads already plugged in arrive as added devices with the first events.
    opened_ = Opened::yes;
    return true;
}

std::vector<Action> SdlPadReader::read(int64_t now, bool listening) {
    LibraryTurn::check(LibraryTurn::SharedLibrary::sdl);
    std::vector<Action> actions;
    if (!open()) {
        return actions;
    }
    // Events come first, so that a pad just plugged in is polled in this same reading and one just
    // removed is not.
    handleEvents(actions, listening);
    // Asked even while not listening, because it also keeps each stick's dead zone up to date.
    const std::optional<Action> way = heldWay();
    if (!listening) {
        repeat_.forget();
        return actions;
    }
    if (const std::optional<Action> move = repeat_.hold(way, now)) {
        actions.push_back(*move);
    }
    return actions;
}

void SdlPadReader::handleEvents(std::vector<Action>& actions, bool listening) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_CONTROLLERDEVICEADDED:
                // SDL gives "which" two meanings: here it is a device index, in the removal event
                // an instance id. That is why addPad looks the id up and dropPad compares it
                // directly.
                addPad(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                dropPad(event.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                // While not listening, presses are still taken off the queue and dropped, so they
                // cannot act later.
                if (const std::optional<Action> action = actionOfButton(event.cbutton.button);
                    action.has_value() && listening) {
                    actions.push_back(*action);
                }
                break;
            default:
                break;
        }
    }
}

void SdlPadReader::addPad(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A device announced twice must not be listed twice: its removal would take out only one
    // entry.
    for (const std::unique_ptr<Pad>& pad : pads_) {
        if (pad->id == id) {
            return;
        }
    }
    auto pad = std::make_unique<Pad>();
    pad->controller.reset(SDL_GameControllerOpen(deviceIndex));
    if (pad->controller == nullptr) {
        OutputLines::say(std::string("Couldn't use gamepad: ") + SDL_GetError());
        return;
    }
    pad->id = id;
    OutputLines::say("Gamepad found: " + nameOf(pad->controller.get()));
    pads_.push_back(std::move(pad));
}

void SdlPadReader::dropPad(int instanceId) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if ((*it)->id == instanceId) {
            // The name is read before the erase, which closes the controller. The erase also
            // invalidates the iterator, so the loop must end here.
            OutputLines::say("Gamepad removed: " + nameOf((*it)->controller.get()));
            pads_.erase(it);
            return;
        }
    }
}

// The first pad that points somewhere; every pad's stick is read, so each keeps its dead zone.
std::optional<Action> SdlPadReader::heldWay() {
    std::optional<Action> way;
    for (const std::unique_ptr<Pad>& pad : pads_) {
        SDL_GameController* const c = pad->controller.get();
        const std::optional<Action> stick = PadDirection::ofStick(
            SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX),
            SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY), pad->stickPointing);
        pad->stickPointing = stick.has_value();
        const std::optional<Action> dpad = PadDirection::ofDpad(
            SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0,
            SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0,
            SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0,
            SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0);
        // Within one pad the d-pad beats the stick, but pad order comes first: the first pad's
        // stick beats the second pad's d-pad.
        if (!way.has_value()) {
            way = dpad.has_value() ? dpad : stick;
        }
    }
    return way;
}
