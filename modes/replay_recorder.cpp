/*
 * Collects a game's inputs and frames as events, then closes them into a replay. begin() clears
 * everything, started() completes the header, and the other calls append events in the order they
 * happen. At the size limit recording stops until the next begin(). finish() adds the closing
 * counts and hash.
 */
#include "modes/replay_recorder.h"

#include "modes/live_rules.h"
#include "modes/rules_state_hash.h"

namespace {
// Room for the header and the end line beside the longest frame lines.
constexpr std::size_t kMostEvents = kMaxReplayEvents - 4096 / 32;
}  // namespace

void ReplayRecorder::begin(const ReplayHeader& header) {
    replay_ = Replay{};
    replay_.header = header;
    recording_ = true;
    tooLong_ = false;
    paused_ = false;
}

void ReplayRecorder::started(int now, GameMode mode) {
    // Writes into the header that begin() set, so begin() has to come first or it would wipe these
    // values.
    replay_.header.startSecond = now;
    replay_.header.mode = gameModeName(mode);
}

void ReplayRecorder::add(const ReplayEvent& event) {
    if (!recording_) {
        return;
    }
    // The limit is 4096 / 32 = 128 events below kMaxReplayEvents, which also leaves room for the
    // resume finish() may append. The event that meets the limit is dropped.
    if (replay_.events.size() >= kMostEvents) {
        recording_ = false;
        tooLong_ = true;
        return;
    }
    replay_.events.push_back(event);
}

void ReplayRecorder::stepped(float dt, int now, const LiveRules& rules) {
    if (!recording_) {
        return;
    }
    add(frameEvent(dt, now, rulesFrameHash(rules)));
    // add() may have just stopped the recording; counting only afterwards keeps end.frames equal
    // to the frames stored.
    if (recording_) {
        ++replay_.end.frames;
    }
}

void ReplayRecorder::switchedRamp(std::size_t index) {
    ReplayEvent event;
    event.kind = ReplayEvent::Kind::ramp;
    event.ramp = static_cast<std::uint32_t>(index);
    add(event);
}

void ReplayRecorder::paused() {
    // A repeated pause adds no event, so pauses and resumes alternate.
    if (paused_) {
        return;
    }
    paused_ = true;
    ReplayEvent event;
    event.kind = ReplayEvent::Kind::pause;
    add(event);
}

void ReplayRecorder::resumed() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    ReplayEvent event;
    event.kind = ReplayEvent::Kind::resume;
    add(event);
}

Replay ReplayRecorder::finish(const LiveRules& rules) const {
    // Works on a copy, so the recording can go on afterwards.
    Replay done = replay_;
    // A game held at its end closes the hold, so every pause is matched in the file.
    if (paused_) {
        ReplayEvent event;
        event.kind = ReplayEvent::Kind::resume;
        done.events.push_back(event);
    }
    done.end.sorted = rules.sortedCount;
    done.end.lives = rules.lives;
    done.end.pieces = static_cast<std::uint32_t>(rules.boxes.size());
    done.end.stateHash = rulesStateHash(rules);
    return done;
}
