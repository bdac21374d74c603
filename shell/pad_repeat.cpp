/*
 * Remembers the held way and when it next repeats, so hold must see releases too.
 */
#include "shell/pad_repeat.h"

std::optional<Action> PadRepeat::hold(std::optional<Action> way, int64_t now) {
    if (waitForRelease_) {
        if (way.has_value()) {
            return std::nullopt;
        }
        waitForRelease_ = false;
    }
    if (!way.has_value()) {
        held_.reset();
        return std::nullopt;
    }
    if (way != held_) {
        held_ = way;
        nextMove_ = now + kFirstRepeatDelay;
        return way;
    }
    if (now < nextMove_) {
        return std::nullopt;
    }
    // Due at 400 ms and read at 410, the next is 520, so lateness doesn't add up; read at 900, it
    // is 1020.
    nextMove_ += kRepeatInterval;
    if (nextMove_ <= now) {
        nextMove_ = now + kRepeatInterval;
    }
    return way;
}

void PadRepeat::forget() {
    held_.reset();
    waitForRelease_ = true;
}
