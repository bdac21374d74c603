#pragma once

#include <cstdint>
#include <vector>

#include "physics/contact_bounds.h"
#include "physics/line.h"

// The switched-on ramps of a ramp list, in order, each with its bounding box: what every box
// reads when it looks for ramp contacts, gathered once per frame instead of once per box.
// Valid while the ramps are neither switched nor moved.
class RampTable {
public:
    struct Entry {
        Bounds bounds;  // the ramp's Sprite position -/+ half its scale
        const Line* ramp;
    };

    // Two entries whose ramps make a dip (formsDip), by their indices in on, first < second.
    struct Dip {
        std::uint32_t first;
        std::uint32_t second;
        // Across both boxes, and down from the higher of their lower edges: a corner that the
        // dip holds (Box) lies in it.
        Bounds under;
    };

    // The dips are taken over from previous when its switched-on ramps lie exactly where these
    // do, in the same order: finding them again costs more than the rest of a small frame.
    explicit RampTable(const RampList* ramps, const RampTable* previous = nullptr);

    // The entries that may overlap b, as bits of their indices in on, lowest first; every
    // entry that does overlap b is among them. Only for tables of at most kMostIndexed
    // entries (indexed()).
    std::uint64_t near(const Bounds& b) const;
    bool indexed() const { return on.size() <= kMostIndexed; }

    static constexpr std::size_t kMostIndexed = 64;

    const RampList* ramps;
    std::vector<Entry> on;
    std::vector<Dip> dips;              // ascending by first, then by second
    Bounds extent = Bounds::nothing();  // of all the switched-on ramps

private:
    // The extent cut into bands across and up; each band lists the entries reaching into it.
    static constexpr int kBands = 16;
    int bandAcross(float x, int ifNotANumber) const;
    int bandUp(float y, int ifNotANumber) const;
    void index();  // fills the bands
    void findDips();
    bool sameRampsAs(const RampTable& other) const;

    float perUnitAcross_ = 0.0f;
    float perUnitUp_ = 0.0f;
    std::uint64_t across_[kBands] = {};
    std::uint64_t up_[kBands] = {};
    std::vector<Point3> ends_;  // start and end of each entry's ramp
};
