/*
 * Replays recorded inputs into the rules and compares the outcome with the recording. start() must
 * come first; each playFrame() then applies the inputs before the next frame, steps the rules and
 * compares hashes. next_ is the position in the event list and frames_ counts the frames stepped.
 * The first difference is kept and stops further play. After the last frame the remaining inputs
 * are applied and the end record is checked.
 */
#include "modes/replay_player.h"

#include <cstdlib>

#include "modes/game_mode.h"
#include "modes/live_rules.h"
#include "modes/rules_state_hash.h"

void ReplayPlayer::start() {
    // Seeded before startGame so that anything it draws already comes from the recorded seed.
    // std::rand is one sequence for the whole program: another caller drawing from it during
    // playback would shift what the rules get.
    std::srand(replay_.header.seed);
    rules_.startGame(replay_.header.startSecond,
                     parseGameMode(replay_.header.mode).value_or(GameMode::kClassic));
    next_ = 0;
    frames_ = 0;
    held_ = false;
    difference_.reset();
}

void ReplayPlayer::differ(const std::string& what, std::uint32_t frame) {
    // Only the first difference is kept, since later ones may merely follow from it.
    if (!difference_) {
        difference_ = "frame " + std::to_string(frame) + ": " + what;
    }
}

bool ReplayPlayer::playFrame() {
    if (difference_) {
        return false;
    }
    // One call consumes events up to and including a frame: ramp, pause, resume, frame takes all
    // four and steps the rules once. Pause and resume only set held_.
    while (next_ < replay_.events.size()) {
        const ReplayEvent& event = replay_.events[next_++];
        switch (event.kind) {
            case ReplayEvent::Kind::ramp:
                if (!rules_.switchRamp(event.ramp)) {
                    // Inputs come before the frame they are counted with.
                    differ("there is no ramp " + std::to_string(event.ramp) + " to switch",
                           frames_ + 1);
                    return false;
                }
                break;
            case ReplayEvent::Kind::pause:
                held_ = true;
                break;
            case ReplayEvent::Kind::resume:
                held_ = false;
                break;
            case ReplayEvent::Kind::frame:
                // Tested before the step, so frames_ still names the last frame that was played.
                if (rules_.isOver()) {
                    differ("the game is already over with " + std::to_string(rules_.sortedCount) +
                               " sorted, but the recording goes on",
                           frames_);
                    return false;
                }
                ++frames_;
                rules_.step(frameSeconds(event), event.now);
                // The recorder also takes its hash after the step, so both sides describe the same
                // moment.
                if (rulesFrameHash(rules_) != event.stateHash) {
                    differ("the mail, ramps or counts differ from the recording (now " +
                               std::to_string(rules_.sortedCount) + " sorted, " +
                               std::to_string(rules_.lives) + " lives, " +
                               std::to_string(rules_.boxes.size()) + " pieces)",
                           frames_);
                    return false;
                }
                // Settling the end along with the last frame lets finished() and difference() give
                // the final answer without another call. The result is still true, as a frame was
                // played, even if the end check finds a difference.
                if (!frameAhead()) {
                    playRestAndCheckEnd();
                }
                return true;
        }
    }
    // Reached when no frame is left, as in a recording without frames or on a call after the end;
    // with nothing left to apply, only the end check is repeated.
    playRestAndCheckEnd();
    return false;
}

bool ReplayPlayer::frameAhead() const {
    for (std::size_t i = next_; i < replay_.events.size(); ++i) {
        if (replay_.events[i].kind == ReplayEvent::Kind::frame) {
            return true;
        }
    }
    return false;
}

// What follows the last frame is inputs only: played, then the end line must hold.
void ReplayPlayer::playRestAndCheckEnd() {
    for (; next_ < replay_.events.size(); ++next_) {
        const ReplayEvent& event = replay_.events[next_];
        if (event.kind == ReplayEvent::Kind::ramp && !rules_.switchRamp(event.ramp)) {
            differ("there is no ramp " + std::to_string(event.ramp) + " to switch", frames_);
            return;
        }
        if (event.kind == ReplayEvent::Kind::pause || event.kind == ReplayEvent::Kind::resume) {
            held_ = event.kind == ReplayEvent::Kind::pause;
        }
    }
    checkEnd();
}

void ReplayPlayer::checkEnd() {
    // Goes from coarse to fine: game over, then counts, then the number of pieces and the full
    // 64-bit hash, where the frames compared only 32 bits.
    const ReplayEnd& end = replay_.end;
    if (!rules_.isOver()) {
        differ("the game is not over at the end of the recording (" +
                   std::to_string(rules_.sortedCount) + " sorted, " + std::to_string(rules_.lives) +
                   " lives)",
               frames_);
    } else if (rules_.sortedCount != end.sorted || rules_.lives != end.lives) {
        differ("ends with " + std::to_string(rules_.sortedCount) + " sorted and " +
                   std::to_string(rules_.lives) + " lives, the recording with " +
                   std::to_string(end.sorted) + " and " + std::to_string(end.lives),
               frames_);
    } else if (rules_.boxes.size() != end.pieces || rulesStateHash(rules_) != end.stateHash) {
        differ("the final state differs from the recording", frames_);
    }
}

float ReplayPlayer::nextFrameSeconds() const {
    // Looks past inputs to the next frame without moving next_, so asking changes nothing.
    for (std::size_t i = next_; i < replay_.events.size(); ++i) {
        if (replay_.events[i].kind == ReplayEvent::Kind::frame) {
            return frameSeconds(replay_.events[i]);
        }
    }
    return 0.0f;
}
