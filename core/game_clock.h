#pragma once

#include <cstdint>

// The time the game runs on: the frame clock's, or slower for players who need more time, as
// if time itself ran slower. At full speed it hands on the frame clock's own values untouched,
// so the game is the very same as without it.
class GameClock {
public:
    // The largest step of game time a frame may make, as the frame clock's.
    static constexpr float kLongestStep = 0.03f;

    // Starts at the frame clock's whole second frameSeconds, at speedPercent of real time.
    void start(int32_t frameSeconds, int speedPercent);
    // One frame: realDelta is the frame clock's step before its limit (0 while paused);
    // frameDelta and frameSeconds are its delta and seconds.
    void advance(float realDelta, float frameDelta, int32_t frameSeconds);

    // This frame's step of game time, at most kLongestStep.
    float delta() const { return delta_; }
    // Whole seconds of game time, on the frame clock's origin at start.
    int32_t seconds() const { return seconds_; }
    int speed() const { return speed_; }
    bool isFullSpeed() const { return speed_ == kFull; }

private:
    static constexpr int kFull = 100;
    int speed_ = kFull;
    float share_ = 1.0f;
    int32_t startSeconds_ = 0;
    double elapsed_ = 0.0;  // game time since the start, unlimited, as the frame clock keeps it
    float delta_ = 0.0f;
    int32_t seconds_ = 0;
};
