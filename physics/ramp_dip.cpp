#include "physics/ramp_dip.h"

#include "physics/geometry.h"

namespace {
// cross2 of both ends of b, summed: positive when the middle of b lies above a.
float middleAbove(const Line& a, const Line& b) {
    return cross2(a.start, a.end, b.start) + cross2(a.start, a.end, b.end);
}
}  // namespace

bool formsDip(const Line& a, const Line& b) {
    // The cheap tests first: most pairs of ramps that meet are not dips.
    return middleAbove(a, b) > 0.0f && middleAbove(b, a) > 0.0f &&
           segmentsIntersect(a.start, a.end, b.start, b.end);
}
