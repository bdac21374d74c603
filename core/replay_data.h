#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One recorded game: who played what, then every frame's time and every input between frames,
// in order, with a check of the state after each frame and of the whole state at the end.
// Kept as versioned text, one record a line, so a replay can be read and attached to a report.

constexpr int kReplayFormatVersion = 1;
// A replay is about 25 bytes a frame: hours of play at 60 frames a second.
constexpr std::size_t kMaxReplayBytes = std::size_t{32} << 20;
constexpr std::size_t kMaxReplayNameBytes = 64;
// A frame's line is at most 32 bytes; no replay the game writes holds more records than this,
// and a file of short records read whole must not take ten times its size in memory.
constexpr std::size_t kMaxReplayEvents = kMaxReplayBytes / 32;

struct ReplayHeader {
    std::string gameVersion;  // the version of the game that recorded it
    std::string mode = "classic";
    std::string speed = "1";
    unsigned seed = 0;
    std::string date;     // UTC, as 2027-01-04T06:30:00Z
    std::string name;     // the player's; may be empty
    int startSecond = 0;  // the whole second of game time the game started at

    bool operator==(const ReplayHeader& other) const;
};

struct ReplayEvent {
    enum class Kind : std::uint8_t { frame, ramp, pause, resume };

    Kind kind = Kind::frame;
    std::uint32_t dtBits = 0;     // frame: the step's seconds, as the float's bits
    std::int32_t now = 0;         // frame: the whole second of game time
    std::uint32_t stateHash = 0;  // frame: frameHash of the state after the step
    std::uint32_t ramp = 0;       // ramp: the index switched

    bool operator==(const ReplayEvent& other) const;
};

// The state the game ended in.
struct ReplayEnd {
    std::uint32_t frames = 0;
    std::int32_t sorted = 0;
    std::int32_t lives = 0;
    std::uint32_t pieces = 0;  // mail still in play
    std::uint64_t stateHash = 0;

    bool operator==(const ReplayEnd& other) const;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayEvent> events;
    ReplayEnd end;

    bool operator==(const Replay& other) const;
};

ReplayEvent frameEvent(float dt, std::int32_t now, std::uint32_t stateHash);
float frameSeconds(const ReplayEvent& frame);

// A name as a replay can hold it: printable, no line breaks, at most kMaxReplayNameBytes.
bool isReplayName(std::string_view name);

std::string formatReplay(const Replay& replay);

// Strict: every header line in its order, every record well formed, the end line last and
// agreeing with the frames before it. On refusal, nothing, and problem says why in a few
// words with the line it was found on.
std::optional<Replay> parseReplay(std::string_view text, std::string* problem = nullptr);
