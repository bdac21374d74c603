/*
 * Builds the flat outlines that the pictures are filled from, as contours of plain points. Curves
 * are turned into short straight edges here, so later steps handle only polygons. The basic
 * builders pass through polygon, which makes each contour run counter-clockwise; strokes are then
 * unions of overlapping bands and discs, and holes are contours turned the other way. That shared
 * direction is what makes nonzero filling work, so a new builder must keep it.
 */
#include "tools/pictures/geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pictures {
namespace {

constexpr float kPi = 3.14159265358979f;

// Shoelace formula: the result is positive for a counter-clockwise contour in a y-up frame and
// negative for a clockwise one. The modulo joins the last point to the first, and an empty contour
// gives 0.
float signedArea(const Contour& contour) {
    float sum = 0;
    for (size_t i = 0; i < contour.size(); ++i) {
        const Vec2 p = contour[i];
        const Vec2 q = contour[(i + 1) % contour.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum * 0.5f;
}

// Builders promise counter-clockwise contours so that unions add up under nonzero filling.
Contour counterClockwise(Contour contour) {
    if (signedArea(contour) < 0) {
        std::reverse(contour.begin(), contour.end());
    }
    return contour;
}

// Enough segments that a curve of this radius looks round at any size we draw.
int arcSteps(float radius, float sweep) {
    // The count grows with the square root of the radius, so large curves don't get far too many
    // points. A full turn at radius 100 gives 6.283 * 10 * 2.5, rounded up to 158 steps; a radius
    // below 1 counts as 1.
    const int steps =
        static_cast<int>(std::ceil(std::fabs(sweep) * std::sqrt(std::max(radius, 1.0f)) * 2.5f));
    return std::clamp(steps, 4, 720);
}

void appendArc(Contour& out, Vec2 centre, float radius, float from, float to) {
    const int steps = arcSteps(radius, to - from);
    // Both end points are included, giving steps + 1 points, so a following arc or straight side
    // starts from the exact end.
    for (int i = 0; i <= steps; ++i) {
        const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
    }
}

}  // namespace

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Vec2 normalised(Vec2 v) {
    const float len = length(v);
    // A zero vector stays zero instead of dividing by zero; segment and wave rely on this when
    // both ends coincide.
    return len > 0 ? v * (1.0f / len) : Vec2{0, 0};
}

// The order matters: translate(10, 0).then(scale(2, 2)) takes (1, 0) to (12, 0), because the
// scaling happens first.
Affine Affine::then(const Affine& inner) const {
    // this(inner(p))
    return {a * inner.a + c * inner.b,     b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,     b * inner.c + d * inner.d,
            a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
}

// Inverts the 2x2 part through its determinant, then runs the negated offset through that inverse.
// The map must have a non-zero determinant, so scale(0, 1) has no inverse.
Affine Affine::inverse() const {
    const float det = a * d - b * c;
    const float ia = d / det;
    const float ib = -b / det;
    const float ic = -c / det;
    const float id = a / det;
    return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
}

// The square root of the area change: scale(2, 8) gives 4. The absolute value keeps mirrored maps,
// such as scale(k, -k), positive.
float Affine::scaleFactor() const {
    return std::sqrt(std::fabs(a * d - b * c));
}

Affine Affine::rotate(float degrees) {
    const float r = degrees * kPi / 180.0f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

Shape& Shape::add(const Shape& other) {
    // Only contours are taken over; this shape keeps its own evenOdd setting.
    contours.insert(contours.end(), other.contours.begin(), other.contours.end());
    return *this;
}

Shape& Shape::add(Contour contour) {
    contours.push_back(std::move(contour));
    return *this;
}

// A mirroring map turns the direction of every contour round. Outlines and holes still run
// opposite to each other, so the filling rule gives the same result, but the mirrored shape should
// not be mixed with unmirrored ones.
Shape transformed(const Shape& shape, const Affine& map) {
    Shape out;
    out.evenOdd = shape.evenOdd;
    out.contours.reserve(shape.contours.size());
    for (const Contour& contour : shape.contours) {
        Contour moved;
        moved.reserve(contour.size());
        for (const Vec2 p : contour) {
            moved.push_back(map.apply(p));
        }
        out.contours.push_back(std::move(moved));
    }
    return out;
}

Contour reversed(Contour contour) {
    std::reverse(contour.begin(), contour.end());
    return contour;
}

Shape rectangle(float x0, float y0, float x1, float y1) {
    return polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

std::vector<Vec2> roundedRectanglePath(float x0, float y0, float x1, float y1, float radius) {
    if (x0 > x1) {
        std::swap(x0, x1);
    }
    if (y0 > y1) {
        std::swap(y0, y1);
    }
    // The radius can't exceed half the shorter side, or the corner arcs would overlap: a 10 by 4
    // box asked for 6 gets 2. This needs the corners sorted first, as negative sides would give a
    // negative limit.
    radius = std::min({radius, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f});
    Contour out;
    if (radius <= 0) {
        return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    }
    // Four quarter turns, counter-clockwise from the bottom right corner in a y-up frame. The
    // straight sides are simply the jumps between arcs, and the bottom side exists only when the
    // path is treated as closed.
    appendArc(out, {x1 - radius, y0 + radius}, radius, -kPi * 0.5f, 0);
    appendArc(out, {x1 - radius, y1 - radius}, radius, 0, kPi * 0.5f);
    appendArc(out, {x0 + radius, y1 - radius}, radius, kPi * 0.5f, kPi);
    appendArc(out, {x0 + radius, y0 + radius}, radius, kPi, kPi * 1.5f);
    return out;
}

Shape roundedRectangle(float x0, float y0, float x1, float y1, float radius) {
    return polygon(roundedRectanglePath(x0, y0, x1, y1, radius));
}

Shape ellipse(Vec2 centre, float rx, float ry) {
    Contour out;
    const int steps = arcSteps(std::max(rx, ry), 2 * kPi);
    // Stops one step short of the full turn, since the contour closes itself and a repeated first
    // point would be redundant.
    for (int i = 0; i < steps; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back({centre.x + rx * std::cos(t), centre.y + ry * std::sin(t)});
    }
    return polygon(out);
}

Shape circle(Vec2 centre, float radius) {
    return ellipse(centre, radius, radius);
}

Shape polygon(const std::vector<Vec2>& points) {
    Shape out;
    out.add(counterClockwise(points));
    return out;
}

Shape segment(Vec2 a, Vec2 b, float width, bool roundEnds) {
    const Vec2 dir = normalised(b - a);
    // The side vector is the direction turned a quarter left, at half the width. If a equals b the
    // band has no area, and only the round ends leave a dot.
    const Vec2 side = Vec2{-dir.y, dir.x} * (width * 0.5f);
    Shape out = polygon({a + side, b + side, b - side, a - side});
    if (roundEnds) {
        out.add(circle(a, width * 0.5f));
        out.add(circle(b, width * 0.5f));
    }
    return out;
}

Shape polyline(const std::vector<Vec2>& points, float width, bool closed) {
    Shape out;
    const size_t count = points.size();
    const size_t segments = closed ? count : count - 1;
    // With no points, count - 1 wraps round to a huge number; the count > 1 test is what keeps the
    // loop from running.
    for (size_t i = 0; i < segments && count > 1; ++i) {
        out.add(segment(points[i], points[(i + 1) % count], width, false));
    }
    for (size_t i = 0; i < count; ++i) {
        // The ends of an open line get no disc and stay flat, which keeps dashes at their exact
        // length.
        const bool end = !closed && (i == 0 || i + 1 == count);
        if (!end) {
            out.add(circle(points[i], width * 0.5f));
        }
    }
    return out;
}

Shape dashedPolyline(const std::vector<Vec2>& points, float width, float dash, float gap,
                     bool closed, float offset) {
    std::vector<Vec2> path = points;
    if (closed && !points.empty()) {
        path.push_back(points.front());
    }
    Shape out;
    if (path.size() < 2) {
        return out;
    }
    // Finds where in the dash and gap cycle the path starts. With dash 6, gap 4 and offset 8 the
    // phase is 8, so the walk starts in a gap with 2 left; an offset of -3 is wrapped to 7.
    float phase = std::fmod(offset, dash + gap);
    if (phase < 0) {
        phase += dash + gap;
    }
    bool drawing = phase < dash;
    // Length left in the current dash or gap; counted down so rounding cannot stall the walk.
    float remaining = drawing ? dash - phase : dash + gap - phase;
    std::vector<Vec2> piece;
    if (drawing) {
        piece.push_back(path.front());
    }
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec2 a = path[i];
        const Vec2 b = path[i + 1];
        const float len = length(b - a);
        float at = 0;
        // The tolerance absorbs rounding and also skips segments of almost no length, so at / len
        // never divides by zero.
        while (len - at > 1e-4f) {
            const float step = std::min(remaining, len - at);
            at += step;
            remaining -= step;
            if (remaining <= 1e-4f) {
                piece.push_back(a + (b - a) * (at / len));
                if (drawing) {
                    out.add(polyline(piece, width, false));
                    piece.clear();
                } else {
                    // Keeps just the point where the gap ended, which is where the next dash
                    // begins.
                    piece.erase(piece.begin(), piece.end() - 1);
                }
                drawing = !drawing;
                remaining = drawing ? dash : gap;
            }
        }
        if (drawing) {
            // A dash that passes a corner takes the corner point along, so it bends there with a
            // round joint.
            piece.push_back(b);
        }
    }
    // The path ended inside a dash, so the part drawn so far is added as a shorter one.
    if (drawing && piece.size() > 1) {
        out.add(polyline(piece, width, false));
    }
    return out;
}

Shape ringOf(const Shape& outer, const Shape& inner) {
    // Starting from a copy keeps the outer shape's evenOdd setting. The inner contours must run
    // the same way as the outer ones before they are reversed.
    Shape out = outer;
    for (const Contour& contour : inner.contours) {
        out.add(reversed(contour));
    }
    return out;
}

std::vector<Vec2> wave(Vec2 a, Vec2 b, float amplitude, float waves) {
    const Vec2 along = b - a;
    const Vec2 side = normalised(Vec2{-along.y, along.x}) * amplitude;
    // Sixteen steps per wave and at least 8 in all: 3 waves give 48 steps and 49 points.
    const int steps = std::max(8, static_cast<int>(waves * 16));
    std::vector<Vec2> out;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(a + along * t + side * std::sin(t * waves * 2 * kPi));
    }
    return out;
}

}  // namespace pictures
