/*
 * Builds the settings menu out of small functions that read and change the kept records, and
 * handles the wait for a key to bind. Each line reads its value from the records when asked, so
 * nothing shown is stored here. waitingFor decides where input goes: at -1 the mouse and actions
 * work the menu, while at 0 or more key presses go to bind, and a click or a step back only ends
 * the wait.
 */
#include "modes/settings_state.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <string>

#include "core/key_bindings.h"
#include "modes/game_sounds.h"
#include "modes/instances.h"
#include "modes/notice.h"
#include "modes/records.h"
#include "render/texture_cache.h"

namespace {
// Thirteen lines and a title on one panel, readable at 800 by 600.
Menu::Layout settingsLayout() {
    Menu::Layout layout;
    layout.top = 246.0f;
    layout.width = 520.0f;
    layout.rowHeight = 30.0f;
    layout.textScale = 19.0f;
    layout.titleHeight = 46.0f;
    return layout;
}

// The pointer to member picks which volume to change. With wrap, a step up from kLoudest gives 0;
// without it, the level stays at kLoudest. A step down from 0 stays at 0 either way.
void changeVolume(int SaveData::*volume, int step, bool wrap) {
    records.change([&](SaveData& kept) {
        int next = kept.*volume + step;
        // Tested before the clamp, which would otherwise hide that the level went past the top.
        if (wrap && next > kLoudest) {
            next = 0;
        }
        kept.*volume = std::clamp(next, 0, kLoudest);
    });
    // The change above touches only the records; this brings the sound in line with them.
    applyVolumes(records.data());
}

// Goes round at both ends: with four speeds, a step of -1 from index 0 gives (0 - 1 + 4) % 4 = 3.
void changeSpeed(int step) {
    records.change([step](SaveData& kept) {
        const auto* const at = std::find(kGameSpeeds.begin(), kGameSpeeds.end(), kept.speed);
        // A kept speed that is not in the list counts as the first, so a step of 1 leads to the
        // second.
        const int index = at == kGameSpeeds.end() ? 0 : static_cast<int>(at - kGameSpeeds.begin());
        const int count = static_cast<int>(kGameSpeeds.size());
        kept.speed = kGameSpeeds[static_cast<std::size_t>((index + step + count) % count)];
    });
}

std::string volumeText(int volume) {
    return std::to_string(volume);
}
}  // namespace

std::vector<Menu::Entry> SettingsState::settingsEntries() {
    // The effects' level is heard at once on a short effect of the game.
    const auto effects = [](int step, bool wrap) {
        changeVolume(&SaveData::effectsVolume, step, wrap);
        // Played after the change, so that it sounds at the new level.
        liveMode.sounds.play(GameSound::kGood);
    };
    // Choosing a volume line can only raise it, so it wraps to reach the low levels again;
    // stepping goes both ways and stops at the ends.
    std::vector<Menu::Entry> entries = {
        {"Music volume", [] { changeVolume(&SaveData::musicVolume, 1, true); },
         [] { return volumeText(records.data().musicVolume); },
         [](int step) { changeVolume(&SaveData::musicVolume, step, false); }},
        {"Effects volume", [effects] { effects(1, true); },
         [] { return volumeText(records.data().effectsVolume); },
         [effects](int step) { effects(step, false); }},
        {"Game speed", [] { changeSpeed(1); },
         [] { return std::to_string(records.data().speed) + " %"; },
         [](int step) { changeSpeed(step); }},
    };
    for (std::size_t i = 0; i < kBindableCount; ++i) {
        // i is captured by value, as each line needs its own index after the loop has ended. The
        // lines also hold this, so they must not outlive the screen.
        entries.push_back(
            {kBindableActions[i].label, [this, i] { waitingFor = static_cast<int>(i); },
             [this, i] {
                 return waitingFor == static_cast<int>(i) ? std::string("Press a key")
                                                          : keyName(records.data().keys[i]);
             }});
    }
    entries.push_back({"Reset to defaults", [] {
                           // One change covers all four settings. The muted flag is not among them
                           // and stays as it was.
                           records.change([](SaveData& kept) {
                               kept.musicVolume = kLoudest;
                               kept.effectsVolume = kLoudest;
                               kept.speed = kFullSpeed;
                               kept.keys = defaultKeys();
                           });
                           applyVolumes(records.data());
                           notice.show("Settings reset");
                       }});
    entries.push_back({"Back", [this] { goBack(); }});
    return entries;
}

bool SettingsState::enter(State*) {
    sprite = Sprite();
    sprite.scale = {800.0f, 800.0f, 800.0f};
    sprite.texture = TextureCache::acquire("./img/bg.jpg");
    sprite.standIn.color = {0.31f, 0.38f, 0.44f, 1.0f};
    waitingFor = -1;
    font = std::make_unique<Font>("ARIBLK.TTF", 32);
    menu.chosen = 0;
    menu.open(font.get(), settingsEntries(), settingsLayout(), "Settings");
    return true;
}

bool SettingsState::leave(State*) {
    waitingFor = -1;
    // The menu was opened with a bare pointer to the font, so it is closed before the font goes.
    menu.close();
    font.reset();
    return true;
}

void SettingsState::onDisplay() {
    sprite.draw();
    menu.draw();
}

void SettingsState::onMouse(int button, int buttonState, int x, int y) {
    if (button != GLUT_LEFT_BUTTON || buttonState != GLUT_UP) {
        return;
    }
    // A click while a key is awaited takes the wait back.
    if (waitingFor >= 0) {
        waitingFor = -1;
        return;
    }
    menu.click(x, y);
}

void SettingsState::onPassiveMotion(int x, int y) {
    // The mark stays on the line that waits for its key.
    if (waitingFor >= 0) {
        return;
    }
    const int before = menu.chosen;
    // A redraw is asked for only when the mark moves to another line, since this screen counts as
    // still.
    if (menu.hover(x, y) && menu.chosen != before) {
        wantsRedraw = true;
    }
}

void SettingsState::onKeyboard(unsigned char key, int, int) {
    if (waitingFor >= 0) {
        bind(characterKeyCode(key));
    }
}

void SettingsState::onSpecial(int key, int, int) {
    if (waitingFor >= 0) {
        // GLUT numbers special keys apart from characters, and the two overlap: GLUT_KEY_LEFT is
        // 100, as is 'd'. Hence a separate conversion for each.
        bind(specialKeyCode(key));
    }
}

// Needs waitingFor to be 0 or more, which both callers check: -1 would turn into a huge index.
void SettingsState::bind(int keyCode) {
    const auto index = static_cast<std::size_t>(waitingFor);
    // Starts as not bound with no message, and is filled in from inside the change.
    Binding result{false, ""};
    records.change([&](SaveData& kept) { result = bindKey(kept.keys, index, keyCode); });
    if (!result.message.empty()) {
        notice.show(result.message);
    }
    // A key that may not be bound leaves the line waiting for another.
    if (result.bound) {
        waitingFor = -1;
    }
}

// While a key is awaited, keys come untranslated: an Action is the pad's, and its B takes the
// wait back, as Escape does, so a player with only a pad is never stuck on it.
void SettingsState::onAction(Action action) {
    if (waitingFor >= 0) {
        if (action == Action::kBack) {
            waitingFor = -1;
        }
        // Other actions are dropped during the wait, so they can't move the menu.
        return;
    }
    if (action == Action::kBack) {
        goBack();
        return;
    }
    menu.act(action);
}

bool SettingsState::goBack() {
    // The first step back only ends the wait; a second one leaves for the title.
    if (waitingFor >= 0) {
        waitingFor = -1;
        return true;
    }
    changeState(&startState);
    return true;
}
