/*
 * Scales the frame clock's steps by the chosen speed and takes the whole seconds from their
 * running sum; at full speed that sum stays unused.
 */
#include "core/game_clock.h"

#include <cmath>

void GameClock::start(int32_t frameSeconds, int speedPercent) {
    // A speed outside 1 to 100 becomes full speed.
    speed_ = speedPercent > 0 && speedPercent <= kFull ? speedPercent : kFull;
    share_ = static_cast<float>(speed_) / static_cast<float>(kFull);
    startSeconds_ = frameSeconds;
    elapsed_ = 0.0;
    delta_ = 0.0f;
    seconds_ = frameSeconds;
}

void GameClock::advance(float realDelta, float frameDelta, int32_t frameSeconds) {
    if (isFullSpeed()) {
        delta_ = frameDelta;
        seconds_ = frameSeconds;
        return;
    }
    // The whole seconds run slower even through a stall; only the physics step is limited.
    const float scaled = realDelta * share_;
    elapsed_ += static_cast<double>(scaled);
    delta_ = scaled > kLongestStep ? kLongestStep : scaled;
    // At 50 percent, 3 real seconds after a start at 10 give 11.
    seconds_ = startSeconds_ + static_cast<int32_t>(std::floor(elapsed_));
}
