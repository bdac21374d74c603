#pragma once

#include <cstddef>

#include "core/replay_data.h"
#include "modes/game_mode.h"

class LiveRules;

// Writes down a game as LiveRules plays it: the rules call it at their start, after every
// step and for every ramp switch, so whatever drives them (mouse, keys, pad) is recorded.
class ReplayRecorder {
public:
    // Starts a new recording under header; the rules' startGame fills in the start second and
    // the mode.
    void begin(const ReplayHeader& header);
    void started(int now, GameMode mode);
    void stepped(float dt, int now, const LiveRules& rules);
    void switchedRamp(std::size_t index);
    // Shown in playback only: a held game takes no steps.
    void paused();
    void resumed();
    // The recording up to now, closed with the state rules are in.
    Replay finish(const LiveRules& rules) const;

    bool recording() const { return recording_; }
    // The game outgrew the largest replay that can be read back; the rest is not recorded.
    bool tooLong() const { return tooLong_; }
    const Replay& replay() const { return replay_; }

private:
    void add(const ReplayEvent& event);

    Replay replay_;
    bool recording_ = false;
    bool tooLong_ = false;
    bool paused_ = false;
};
