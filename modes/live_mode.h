#pragma once

#include <memory>
#include <optional>

#include "audio/sound_manager.h"
#include "core/game_clock.h"
#include "core/state.h"
#include "modes/game_seeds.h"
#include "modes/live_rules.h"
#include "modes/replay_recorder.h"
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
    // the start-up thread calls it once main is in the data folder, while the window opens.
    void loadSounds();

    bool enter(State* previous) override;
    bool leave(State* next) override;
    void onIdle() override;
    void onDisplay() override;
    void onMouse(int button, int buttonState, int x, int y) override;
    void onPassiveMotion(int x, int y) override;
    void onKeyboard(unsigned char key, int x, int y) override;
    void onAction(Action action) override;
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

    // Moves the ramp cursor to the next ramp that way (dx, dy: one of the four, y up).
    void moveCursor(int dx, int dy);

    // The ramp cursor's frame, and the signs of a slower game and of a game of Rush.
    void drawCursor();
    void drawSigns();

    // Brings the three counters' text up to the rules' counts; drawing calls it first.
    void showCounters();
    // The font every screen of the game writes with: built on first use, then kept for the
    // whole run, so that neither a game nor the game-over screen waits for it. Freed at exit.
    std::shared_ptr<Font> runFont();

    // The mode of every game entered from now on: the one --mode gave for the run until the
    // player picks one on the title menu, else the one last picked there, as the records keep.
    GameMode chosenMode() const;
    // The title menu's pick: kept in the records and played from now on, whatever --mode said.
    void chooseMode(GameMode mode);

    SoundManager sounds;                 // the rules play theirs here too
    std::optional<GameMode> modeForRun;  // from --mode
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
    // The game's time, slower than real time at a lower speed.
    GameClock clock;
    std::unique_ptr<TextSprite> speedText;  // shown when the game runs slower
    Sprite speedPlate;
    std::unique_ptr<TextSprite> modeText;  // "Rush" in a game of Rush
    Sprite modePlate;
    // The keyboard's ramp cursor: the ramp its frame is on, and whether it shows. It shows once
    // a cursor key is used, and moving the mouse hides it until one is used again.
    static constexpr int kFirstCursorRamp = 20;
    int cursorRamp = kFirstCursorRamp;
    bool cursorShown = false;
    Sprite cursorEdge;  // one side of the frame, drawn eight times

    // Every game is recorded; the last one's replay is kept when it ends.
    GameSeeds gameSeeds;
    ReplayRecorder replayRecorder;
    std::string gameVersion = "unknown";  // written into each replay; main sets it
    // Whether the game that ended last is the one last-game.replay holds now (false when its
    // replay could not be kept), so that a table entry is never given an older game's.
    bool lastGameKept = false;

private:
    void keepReplay();
    int rampIndexUnderPointer(int x, int y) const;
    void clearHighlight();
    void lightRampUnder(int x, int y);
    bool placeRampGlow();
    void drawPauseScreen();
    Texture* risingGlow = nullptr;
    Texture* fallingGlow = nullptr;
    bool mailHidesBehind() const;
    // Where GLUT last said the pointer was, with a motion or a key.
    int pointerX_ = 0;
    int pointerY_ = 0;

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
