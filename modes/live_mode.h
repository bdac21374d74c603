#pragma once

#include <memory>
#include <optional>

#include "audio/sound_manager.h"
#include "core/state.h"
#include "modes/live_rules.h"
#include "physics/line.h"
#include "render/backdrop.h"
#include "render/font.h"
#include "render/sprite.h"
#include "render/text_sprite.h"

// The live game in its window: the rules of LiveRules, drawn, steered by the mouse, heard and
// paused. Its drawing is in live_mode_draw.cpp, its input in live_mode_input.cpp.
class LiveMode final : public State, public LiveRules {
public:
    explicit LiveMode(const char* name);

    // Opens the sound output and loads every sound the game plays, once for the whole run;
    // main calls it from the data folder, before the window opens.
    void loadSounds();

    bool enter(State* previous) override;
    bool leave(State* next) override;
    void onIdle() override;
    void onDisplay() override;
    void onMouse(int button, int buttonState, int x, int y) override;
    void onPassiveMotion(int x, int y) override;
    void onKeyboard(unsigned char key, int x, int y) override;
    void onWindowStatus(int status) override;
    // A held game shows the same picture until the player lets it go on.
    bool isStill() const override { return paused; }

    // Index into ramps of the grid cell that holds a logical point, or -1 outside the grid.
    static int rampIndexAt(const Point3& point);
    // The ramp under a window pixel when the pointer is close enough to its line, else null.
    Line* rampUnderPointer(int x, int y) const;
    // Holds the game, or lets it go on: no game time passes while it is held, the music stands
    // still and no ramp can be switched.
    void setPaused(bool on);

    // Brings the three counters' text up to the rules' counts; drawing calls it first.
    void showCounters();
    // The font every screen of the game writes with: built on first use, then kept for the
    // whole run, so that neither a game nor the game-over screen waits for it. Freed at exit.
    std::shared_ptr<Font> runFont();

    SoundManager sounds;  // the rules play theirs here too
    Sprite background;
    Sprite foreground;
    // The run's font while a game is on (runFont), for its texts.
    std::shared_ptr<Font> font;
    std::unique_ptr<TextSprite> sortedText;
    std::unique_ptr<TextSprite> livesText;
    bool paused = false;
    int highlightedRamp = -1;  // index into ramps of the ramp under the pointer, -1 for none
    Sprite rampGlow;           // drawn under the highlighted ramp
    Sprite pauseShade;
    std::unique_ptr<TextSprite> pausedText;
    std::unique_ptr<TextSprite> resumeText;
    std::unique_ptr<TextSprite> bestText;  // the best so far, this game included

private:
    int rampIndexUnderPointer(int x, int y) const;
    void clearHighlight();
    bool placeRampGlow();
    void drawPauseScreen();
    Texture* risingGlow = nullptr;
    Texture* fallingGlow = nullptr;
    bool mailHidesBehind() const;

    // What the counters' text shows, so it is laid out again only when a count changes.
    struct ShownCounts {
        int sorted;
        int lives;
        int best;
    };
    std::optional<ShownCounts> shown_;

    // The background, the ramps and the foreground change only when the player acts, so they
    // are drawn as one picture; the foreground is laid over the mail as it is drawn.
    Backdrop backdrop;
    std::vector<Sprite*> backdropSprites;
    std::shared_ptr<Font> runFont_;  // this frame's background, glow, ramps, foreground
};
