#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/replay_data.h"

class LiveRules;

// Plays a replay's inputs into a LiveRules, frame by frame, and checks after each frame that
// the game is in the state the recording says. std::rand is seeded from the replay, as the
// game seeded it, so the mail comes as it came.
class ReplayPlayer {
public:
    // Both must outlive the player.
    ReplayPlayer(const Replay& replay, LiveRules& rules) : replay_(replay), rules_(rules) {}

    // Seeds std::rand and starts the rules' game at the recorded second.
    void start();
    // The inputs up to the next frame, then that frame. False, doing nothing, when every frame
    // has been played or the game has gone another way than recorded.
    bool playFrame();
    // The next frame's seconds; 0 when none is left.
    float nextFrameSeconds() const;

    bool finished() const { return next_ >= replay_.events.size(); }
    std::uint32_t framesPlayed() const { return frames_; }
    // Whether the recording was held at this point (shown, never played).
    bool heldHere() const { return held_; }
    // The first difference from the recording, in a few words with its frame; checked to the
    // end line once every frame is played.
    const std::optional<std::string>& difference() const { return difference_; }

private:
    void differ(const std::string& what, std::uint32_t frame);
    bool frameAhead() const;
    void playRestAndCheckEnd();
    void checkEnd();

    const Replay& replay_;
    LiveRules& rules_;
    std::size_t next_ = 0;
    std::uint32_t frames_ = 0;
    bool held_ = false;
    std::optional<std::string> difference_;
};
