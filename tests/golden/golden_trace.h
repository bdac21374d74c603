#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The state of every box after every physics frame of a few seeded scenes, as bit patterns,
// so that a change to the physics can be checked to give exactly the same floats.
namespace golden {

// Per corner: position x, y, z, then velocity x, y, z; then the centre x, y, z and the angle.
constexpr int kCornerFields = 6;
constexpr int kCentreField = 4 * kCornerFields;
constexpr int kAngleField = kCentreField + 3;
constexpr int kFieldsPerBox = kAngleField + 1;

struct BoxState {
    std::uint32_t id = 0;    // order of creation within its scene
    std::uint8_t flags = 0;  // touchingRamp, rampHit << 1, kind << 2
    std::array<std::uint32_t, kFieldsPerBox> bits{};
};

struct FrameState {
    std::uint32_t dtBits = 0;   // the frame time the step was given
    std::uint64_t rampsOn = 0;  // bit r: ramp r was switched on during the step
    std::vector<BoxState> boxes;
};

struct SceneTrace {
    std::string name;
    std::uint32_t seed = 0;
    // frames[0] is the scene as set up, before any step; frames[f] is after step f.
    std::vector<FrameState> frames;
};

using Trace = std::vector<SceneTrace>;

}  // namespace golden
