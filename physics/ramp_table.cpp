/*
 * Gathers the switched-on ramps of a list with their boxes and finds the pairs that form dips. In
 * a table of up to 64 entries each entry owns one bit, and a search combines the masks of the
 * bands a box covers across and up instead of testing every ramp. The constructor needs its order:
 * entries and extent first, then the bands cut from that extent, then the dips, which are searched
 * through the bands. Larger tables have no bands and compare every pair.
 */
#include "physics/ramp_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "physics/lowest_bit.h"
#include "physics/ramp_dip.h"

namespace {

// Bands per unit for a span cut into bands; 0 (everything in band 0) for a span without
// width or not finite.
float perUnit(float low, float high, int bands) {
    const float width = high - low;
    const float perUnit = static_cast<float>(bands) / width;
    // A width so small that the division overflows gives 0 as well; an infinite factor would make
    // NaN of the origin itself.
    return width > 0.0f && std::isfinite(perUnit) ? perUnit : 0.0f;
}

// Monotonic in v, so that overlapping ranges always share a band.
int band(float v, float origin, float perUnit, int bands, int ifNotANumber) {
    const float at = (v - origin) * perUnit;
    // Callers name the first band for a low edge and the last for a high one, so a NaN edge widens
    // the range rather than losing ramps.
    if (std::isnan(at)) {
        return ifNotANumber;
    }
    if (!(at >= 1.0f)) {
        return 0;
    }
    // Clamped before the cast, which is undefined for values outside int. For an extent from 0 to
    // 32, perUnit is 0.5: 5 falls in band 2, and 32 would give 16 and goes to band 15.
    if (!(at < static_cast<float>(bands))) {
        return bands - 1;
    }
    return static_cast<int>(at);
}

}  // namespace

RampTable::RampTable(const RampList* ramps, const RampTable* previous) : ramps(ramps) {
    if (ramps == nullptr) {
        return;
    }
    ends_.reserve(2 * ramps->size());
    for (const auto& ramp : *ramps) {
        if (!ramp->active) {
            continue;
        }
        const float halfW = ramp->scale.x * 0.5f;
        const float halfH = ramp->scale.y * 0.5f;
        on.push_back(Entry{Bounds{ramp->position.x - halfW, ramp->position.y - halfH,
                                  ramp->position.x + halfW, ramp->position.y + halfH},
                           ramp.get()});
        extent = unite(extent, on.back().bounds);
        ends_.push_back(ramp->start);
        ends_.push_back(ramp->end);
    }
    if (indexed()) {
        index();
    }
    // Dips hold indices and bounds, no pointers, so the copy stays good after previous is gone.
    if (previous != nullptr && sameRampsAs(*previous)) {
        dips = previous->dips;
    } else {
        findDips();
    }
}

// A rising and a falling ramp can share a box, so the ends are compared too.
bool RampTable::sameRampsAs(const RampTable& other) const {
    if (other.on.size() != on.size() || other.ends_ != ends_) {
        return false;
    }
    for (std::size_t i = 0; i < on.size(); ++i) {
        const Bounds& a = on[i].bounds;
        const Bounds& b = other.on[i].bounds;
        if (!(a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY)) {
            return false;
        }
    }
    return true;
}

void RampTable::index() {
    perUnitAcross_ = perUnit(extent.minX, extent.maxX, kBands);
    perUnitUp_ = perUnit(extent.minY, extent.maxY, kBands);
    for (std::size_t i = 0; i < on.size(); ++i) {
        const Bounds& b = on[i].bounds;
        // Needs i below 64, which indexed() ensures.
        const std::uint64_t bit = std::uint64_t{1} << i;
        for (int k = bandAcross(b.minX, 0); k <= bandAcross(b.maxX, kBands - 1); ++k) {
            across_[k] |= bit;
        }
        for (int k = bandUp(b.minY, 0); k <= bandUp(b.maxY, kBands - 1); ++k) {
            up_[k] |= bit;
        }
    }
}

void RampTable::findDips() {
    // Ramps that cross have boxes that meet.
    const auto addIfDip = [this](std::size_t i, std::size_t j) {
        const Bounds& a = on[i].bounds;
        const Bounds& b = on[j].bounds;
        if (a.overlaps(b) && formsDip(*on[i].ramp, *on[j].ramp)) {
            // A ramp falling from (-226, 189) to (-149, 112) and one rising from (-151, 112) to
            // (-74, 189) give x from -226 to -74 and everything below y = 112.
            const Bounds under{std::min(a.minX, b.minX), -std::numeric_limits<float>::infinity(),
                               std::max(a.maxX, b.maxX), std::max(a.minY, b.minY)};
            dips.push_back(
                Dip{static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), under});
        }
    };
    for (std::size_t i = 0; i < on.size(); ++i) {
        if (!indexed()) {
            for (std::size_t j = i + 1; j < on.size(); ++j) {
                addIfDip(i, j);
            }
            continue;
        }
        // For i = 2 this is 7: bits 0 to 2 are masked off, so each pair is tried once, with the
        // smaller index first.
        const std::uint64_t upToI = (std::uint64_t{2} << i) - 1;  // 0 - 1 for i = 63: all
        for (std::uint64_t later = near(on[i].bounds) & ~upToI; later != 0; later &= later - 1) {
            addIfDip(i, static_cast<std::size_t>(lowestBit(later)));
        }
    }
}

int RampTable::bandAcross(float x, int ifNotANumber) const {
    return band(x, extent.minX, perUnitAcross_, kBands, ifNotANumber);
}

int RampTable::bandUp(float y, int ifNotANumber) const {
    return band(y, extent.minY, perUnitUp_, kBands, ifNotANumber);
}

// Sharing a band both ways does not prove an overlap, so callers still test the boxes. Above
// kMostIndexed entries the masks stay empty and the result would be 0.
std::uint64_t RampTable::near(const Bounds& b) const {
    std::uint64_t across = 0;
    for (int k = bandAcross(b.minX, 0); k <= bandAcross(b.maxX, kBands - 1); ++k) {
        across |= across_[k];
    }
    std::uint64_t up = 0;
    for (int k = bandUp(b.minY, 0); k <= bandUp(b.maxY, kBands - 1); ++k) {
        up |= up_[k];
    }
    return across & up;
}
