#include "physics/ramp_table.h"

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
}
