#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/replay_data.h"
#include "core/state.h"
#include "modes/live_rules.h"
#include "modes/replay_player.h"
#include "render/font.h"
#include "render/sprite.h"
#include "render/text_sprite.h"

// A recorded game played back in the window: the rules driven by the replay instead of the
// player. Watched (--replay), it plays with sound at 1x, 2x or 4x, can be paused, and stops
// on its game over with its count; watched from a screen (the scores), it goes back there at
// its end or on Escape or the pad's back button. As the title's demo it plays silently under its
// sign, and any key, click or button goes back to the title. Either way it touches no score,
// setting or best.
class ReplayMode final : public State {
public:
    enum class Purpose { watch, demo };

    ReplayMode() : State("replay") {}

    // What the next enter plays, and the screen its end goes back to: the title when none.
    void load(Replay replay, Purpose purpose, State* backTo = nullptr);
    bool isDemo() const { return purpose_ == Purpose::demo; }

    bool enter(State* previous) override;
    bool leave(State* next) override;
    void onIdle() override;
    void onDisplay() override;
    void onMouse(int button, int buttonState, int x, int y) override;
    void onKeyboard(unsigned char key, int x, int y) override;
    void onSpecial(int key, int x, int y) override;
    void onAction(Action action) override;
    // Escape goes back to the screen the replay was watched from, when there is one.
    bool goBack() override;
    bool isStill() const override { return paused_ || over_; }
    // Any key ends the demo, the sound and full-screen keys too, and changes nothing else.
    bool capturesKeys() const override { return isDemo(); }

    // 1, 2 or 4.
    int speed() const { return speed_; }
    bool paused() const { return paused_; }
    // The game over of the recording is reached, or playback went another way.
    bool over() const { return over_; }
    const LiveRules* rules() const { return rules_.get(); }
    const Replay& replay() const { return replay_; }
    std::uint32_t framesPlayed() const { return player_ ? player_->framesPlayed() : 0; }

private:
    void backToTitle();
    // The end of a watched replay: to the screen it was watched from, else the title.
    void goBackFromWatching();
    void showStatus();
    void drawDemoSign();

    Replay replay_;
    Purpose purpose_ = Purpose::watch;
    State* backTo_ = nullptr;
    std::unique_ptr<LiveRules> rules_;
    std::unique_ptr<ReplayPlayer> player_;
    int speed_ = 1;
    bool paused_ = false;
    bool over_ = false;
    double behind_ = 0.0;  // seconds of playback owed to the recording

    Sprite background;
    Sprite foreground;
    Sprite statusPanel;
    Sprite signDash;
    std::unique_ptr<Font> font;
    std::unique_ptr<TextSprite> sortedText;
    std::unique_ptr<TextSprite> livesText;
    std::unique_ptr<TextSprite> plateText;
    std::unique_ptr<TextSprite> statusText;
    std::unique_ptr<TextSprite> signLeft;
    std::unique_ptr<TextSprite> signRight;
    std::optional<int> shownSorted_;
    std::optional<int> shownLives_;
};
