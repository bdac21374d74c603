/*
 * Finds the first place where two traces part and describes it in one line. firstDifference
 * compares scene counts and headers, then passes each pair of frames to compareFrame, which goes
 * from the frame's inputs to the box count to single fields. An empty string stands for equal, so
 * both return as soon as they have text. The size checks guard the loops, which index both sides
 * by one count, and have to stay ahead of them.
 */
#include "golden/trace_compare.h"

#include <cstdio>
#include <cstring>

namespace golden {
namespace {

// Nine significant digits tell different finite floats apart, while the hex also shows the bits of
// a NaN: the bits of 1.0 print as 0x3f800000 (1).
std::string hexAndValue(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    char text[64];
    std::snprintf(text, sizeof text, "0x%08x (%.9g)", bits, static_cast<double>(value));
    return text;
}

// A byte of 13 is 1101 in binary: touchingRamp 1, rampHit 0, kind 3.
std::string flagsText(std::uint8_t flags) {
    return "touchingRamp " + std::to_string(flags & 1) + ", rampHit " +
           std::to_string((flags >> 1) & 1) + ", kind " + std::to_string(flags >> 2);
}

std::string where(const SceneTrace& scene, std::size_t frame) {
    return "scene \"" + scene.name + "\" (seed " + std::to_string(scene.seed) + ") frame " +
           std::to_string(frame);
}

std::string compareFrame(const SceneTrace& scene, std::size_t f, const FrameState& recorded,
                         const FrameState& now) {
    const std::string at = where(scene, f);
    // Other inputs would make the boxes differ as well, so the cause is named before any of its
    // effects.
    if (recorded.dtBits != now.dtBits || recorded.rampsOn != now.rampsOn) {
        return at + ": the scene itself differs (frame time or ramps switched on)";
    }
    if (recorded.boxes.size() != now.boxes.size()) {
        return at + ": " + std::to_string(recorded.boxes.size()) + " boxes recorded, " +
               std::to_string(now.boxes.size()) + " now";
    }
    for (std::size_t b = 0; b < now.boxes.size(); ++b) {
        const BoxState& was = recorded.boxes[b];
        const BoxState& is = now.boxes[b];
        const std::string box =
            at + " box " + std::to_string(b) + " (id " + std::to_string(was.id) + ")";
        // Without this, two different boxes at the same index would be compared field by field.
        if (was.id != is.id) {
            return box + ": now box id " + std::to_string(is.id);
        }
        for (int field = 0; field < kFieldsPerBox; ++field) {
            if (was.bits[field] != is.bits[field]) {
                return box + " " + fieldName(field) + ": recorded " + hexAndValue(was.bits[field]) +
                       ", now " + hexAndValue(is.bits[field]);
            }
        }
        if (was.flags != is.flags) {
            return box + ": recorded " + flagsText(was.flags) + "; now " + flagsText(is.flags);
        }
    }
    return {};
}

}  // namespace

std::string fieldName(int field) {
    static const char* const kAxes[3] = {"x", "y", "z"};
    // Tested before the centre: 27 - 24 = 3 would run past kAxes.
    if (field >= kAngleField) {
        return "angle";
    }
    if (field >= kCentreField) {
        return std::string("centre.") + kAxes[field - kCentreField];
    }
    // Field 16 is corner 16 / 6 = 2 with 16 % 6 = 4 within it, and 4 % 3 = 1 picks y: velocity.y.
    const int corner = field / kCornerFields;
    const int within = field % kCornerFields;
    return "corner " + std::to_string(corner) + (within < 3 ? " position." : " velocity.") +
           kAxes[within % 3];
}

std::string firstDifference(const Trace& recorded, const Trace& now) {
    if (recorded.size() != now.size()) {
        return std::to_string(recorded.size()) + " scenes recorded, " + std::to_string(now.size()) +
               " now";
    }
    for (std::size_t s = 0; s < now.size(); ++s) {
        const SceneTrace& was = recorded[s];
        const SceneTrace& is = now[s];
        if (was.name != is.name || was.seed != is.seed || was.frames.size() != is.frames.size()) {
            return "scene " + std::to_string(s) + " recorded as \"" + was.name + "\" (seed " +
                   std::to_string(was.seed) + ", " + std::to_string(was.frames.size()) +
                   " frames), now \"" + is.name + "\" (seed " + std::to_string(is.seed) + ", " +
                   std::to_string(is.frames.size()) + " frames)";
        }
        for (std::size_t f = 0; f < is.frames.size(); ++f) {
            std::string difference = compareFrame(is, f, was.frames[f], is.frames[f]);
            if (!difference.empty()) {
                return difference;
            }
        }
    }
    return {};
}

}  // namespace golden
