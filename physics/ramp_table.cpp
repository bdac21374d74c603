/*
 * Gathers the switched-on ramps with their boxes and cuts their common extent into bands along
 * each axis. Each band keeps a 64-bit mask of the ramps that reach into it, so near finds
 * candidates by combining masks instead of testing every ramp. Boxes and the active state are read
 * once, at construction; later changes to a ramp do not show here, and the ramps must outlive the
 * table.
 */
#include "physics/ramp_table.h"

#include <cmath>

namespace {

// Bands per unit for a span cut into bands; 0 (everything in band 0) for a span without
// width or not finite.
float perUnit(float low, float high, int bands) {
    const float width = high - low;
    const float perUnit = static_cast<float>(bands) / width;
    // A width of 64 in 8 bands gives 0.125, so an offset of 20 lands at 2.5, in band 2.
    return width > 0.0f && std::isfinite(perUnit) ? perUnit : 0.0f;
}

// Monotonic in v, so that overlapping ranges always share a band.
int band(float v, float origin, float perUnit, int bands, int ifNotANumber) {
    const float at = (v - origin) * perUnit;
    if (std::isnan(at)) {
        return ifNotANumber;
    }
    if (!(at >= 1.0f)) {
        return 0;
    }
    // Clamped before the cast, because converting a float that int cannot hold is undefined.
    if (!(at < static_cast<float>(bands))) {
        return bands - 1;
    }
    return static_cast<int>(at);
}

}  // namespace

RampTable::RampTable(const RampList* ramps) : ramps(ramps) {
    if (ramps == nullptr) {
        return;
    }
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
    }
    if (!indexed()) {
        return;
    }
    perUnitAcross_ = perUnit(extent.minX, extent.maxX, kBands);
    perUnitUp_ = perUnit(extent.minY, extent.maxY, kBands);
    for (std::size_t i = 0; i < on.size(); ++i) {
        const Bounds& b = on[i].bounds;
        // The bit number is the index in on, so it must stay below 64.
        const std::uint64_t bit = std::uint64_t{1} << i;
        // An edge that is not a number falls back to the outermost band on its side, which widens
        // the range rather than losing the ramp.
        for (int k = bandAcross(b.minX, 0); k <= bandAcross(b.maxX, kBands - 1); ++k) {
            across_[k] |= bit;
        }
        for (int k = bandUp(b.minY, 0); k <= bandUp(b.maxY, kBands - 1); ++k) {
            up_[k] |= bit;
        }
    }
}

int RampTable::bandAcross(float x, int ifNotANumber) const {
    return band(x, extent.minX, perUnitAcross_, kBands, ifNotANumber);
}

int RampTable::bandUp(float y, int ifNotANumber) const {
    return band(y, extent.minY, perUnitUp_, kBands, ifNotANumber);
}

std::uint64_t RampTable::near(const Bounds& b) const {
    std::uint64_t across = 0;
    for (int k = bandAcross(b.minX, 0); k <= bandAcross(b.maxX, kBands - 1); ++k) {
        across |= across_[k];
    }
    std::uint64_t up = 0;
    for (int k = bandUp(b.minY, 0); k <= bandUp(b.maxY, kBands - 1); ++k) {
        up |= up_[k];
    }
    // A ramp must share a band on both axes. That can still include ramps that miss b, since bands
    // are coarser than boxes.
    return across & up;
}
