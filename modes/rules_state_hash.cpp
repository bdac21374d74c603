/*
 * Reduces the state of the rules to one number, so recorder and player can compare games without
 * storing them. The fields are fed in a fixed order: adding, removing or reordering one changes
 * the hashes, and replays recorded before would no longer match.
 */
#include "modes/rules_state_hash.h"

#include <cstring>

#include "modes/live_rules.h"

namespace {

// FNV-1a: simple, and every bit of the input reaches the result.
class Fnv1a {
public:
    void add(const void* data, std::size_t size) {
        const auto* byte = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ = (value_ ^ byte[i]) * 0x100000001b3ULL;
        }
    }
    void addFloat(float value) {
        std::uint32_t bits = 0;
        // Hashes the bits, not the value: 0.0 and -0.0 compare equal but give different hashes.
        std::memcpy(&bits, &value, sizeof bits);
        add(&bits, sizeof bits);
    }
    // Widens to 64 bits, so each integer feeds eight bytes whatever its own type.
    void addInt(std::int64_t value) { add(&value, sizeof value); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t rulesStateHash(const LiveRules& rules) {
    Fnv1a hash;
    hash.addInt(rules.sortedCount);
    hash.addInt(rules.lives);
    hash.addFloat(rules.nextSpawnTime);
    hash.addFloat(rules.spawnInterval);
    hash.addInt(rules.mode() == GameMode::kRush ? 1 : 0);
    hash.addFloat(rules.rushGap);
    hash.add(&rules.rushDue, sizeof rules.rushDue);
    // The count goes in ahead of the items, so ramps and boxes can't run into each other
    // unnoticed.
    hash.addInt(static_cast<std::int64_t>(rules.ramps.size()));
    for (const auto& ramp : rules.ramps) {
        hash.addInt(ramp->active ? 1 : 0);
    }
    hash.addInt(static_cast<std::int64_t>(rules.boxes.size()));
    for (const auto& box : rules.boxes) {
        hash.addInt(box->kind);
        for (const BodyPoint& corner : box->corners) {
            hash.addFloat(corner.position.x);
            hash.addFloat(corner.position.y);
        }
    }
    return hash.value();
}

std::uint32_t rulesFrameHash(const LiveRules& rules) {
    const std::uint64_t full = rulesStateHash(rules);
    // Folds the upper half into the lower, so both count: 0x0000000100000002 becomes 3.
    return static_cast<std::uint32_t>(full ^ (full >> 32));
}
