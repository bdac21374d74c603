#pragma once

#include <memory>
#include <vector>

#include "core/state.h"
#include "modes/menu.h"
#include "render/font.h"
#include "render/sprite.h"

// The settings screen: the two volumes, the game speed and the player's keys, each kept in
// the settings file as soon as it changes. Choosing a key's line waits for the next key and
// binds it; Escape (or the pad's B) stops waiting, and otherwise goes back to the title.
class SettingsState final : public State {
public:
    SettingsState() : State("settings") {}

    bool enter(State* previous) override;
    bool leave(State* next) override;
    void onDisplay() override;
    void onMouse(int button, int buttonState, int x, int y) override;
    void onPassiveMotion(int x, int y) override;
    void onKeyboard(unsigned char key, int x, int y) override;
    void onSpecial(int key, int x, int y) override;
    void onAction(Action action) override;
    bool goBack() override;
    bool capturesKeys() const override { return waitingFor >= 0; }
    bool isStill() const override { return true; }

    // The screen's lines, top to bottom.
    std::vector<Menu::Entry> settingsEntries();

    Sprite sprite;
    Menu menu;
    std::unique_ptr<Font> font;
    // The index into kBindableActions of the action waiting for its key, or -1.
    int waitingFor = -1;

private:
    void bind(int keyCode);
};
