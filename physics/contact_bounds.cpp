#include "physics/contact_bounds.h"

#include <cmath>
#include <limits>

#include "physics/geometry.h"

namespace {

constexpr float kMargin = 1.0f;
// A clear shape: sides of at least 1 unit, corners whose sine is at least 0.1 and whose turn
// (|side| |next side| sine) is at least 10 square units, all to the left.
constexpr float kShortestSideSquared = 1.0f;
constexpr float kSmallestSineSquared = 0.01f;
constexpr float kSmallestTurn = 10.0f;
// cross2 in float is off from the exact value by at most about 4 * 2^-24 |edge| |p - a|
// (2.4e-7): this allows four times that.
constexpr double kRoundingShare = 1e-6;

bool isFinite(const Bounds& b) {
    return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) &&
           std::isfinite(b.maxY);
}

// Written so that NaN fails every test.
bool hasClearShape(const BodyPoint (&corners)[4]) {
    for (int k = 0; k < 4; ++k) {
        const Point3& a = corners[k].position;
        const Point3& b = corners[(k + 1) % 4].position;
        const Point3& c = corners[(k + 2) % 4].position;
        const float abx = b.x - a.x;
        const float aby = b.y - a.y;
        const float bcx = c.x - b.x;
        const float bcy = c.y - b.y;
        const float ab2 = abx * abx + aby * aby;
        const float bc2 = bcx * bcx + bcy * bcy;
        const float turn = cross2(a, b, c);
        if (!(ab2 >= kShortestSideSquared) || !(turn >= kSmallestTurn) ||
            !(turn * turn >= kSmallestSineSquared * ab2 * bc2)) {
            return false;
        }
    }
    return true;
}

// A clear shape's inside test accepts nothing farther than a few millionths of its size
// from its corners' bounds, however far the point: the margin leaves plenty of room.
Bounds grownForClearShape(const Bounds& b) {
    const float margin = kMargin + 1e-4f * ((b.maxX - b.minX) + (b.maxY - b.minY));
    return Bounds{b.minX - margin, b.minY - margin, b.maxX + margin, b.maxY + margin};
}

struct Vertex {
    double x;
    double y;
};

// A convex polygon of at most 8 corners: a rectangle cut by at most four lines.
struct Polygon {
    Vertex v[8];
    int size = 0;
};

// The part of the polygon where n . (p - a) >= -slack.
Polygon cut(const Polygon& in, double nx, double ny, double ax, double ay, double slack) {
    Polygon out;
    for (int i = 0; i < in.size; ++i) {
        const Vertex& p = in.v[i];
        const Vertex& q = in.v[(i + 1) % in.size];
        const double sp = nx * (p.x - ax) + ny * (p.y - ay) + slack;
        const double sq = nx * (q.x - ax) + ny * (q.y - ay) + slack;
        if (sp >= 0.0) {
            out.v[out.size++] = p;
        }
        if ((sp >= 0.0) != (sq >= 0.0)) {
            const double t = sp / (sp - sq);
            out.v[out.size++] = Vertex{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
        }
    }
    return out;
}

// The part of field where the inside test of a body of any shape might answer yes.
Polygon mightBeInside(const BodyPoint (&corners)[4], const Bounds& field) {
    Polygon area;
    area.v[0] = Vertex{field.minX, field.minY};
    area.v[1] = Vertex{field.maxX, field.minY};
    area.v[2] = Vertex{field.maxX, field.maxY};
    area.v[3] = Vertex{field.minX, field.maxY};
    area.size = 4;
    for (int k = 0; k < 4 && area.size > 0; ++k) {
        const Point3& a = corners[k].position;
        const Point3& b = corners[(k + 1) % 4].position;
        // The left normal, |edge| long; exact in double.
        const double nx = -(static_cast<double>(b.y) - a.y);
        const double ny = static_cast<double>(b.x) - a.x;
        const double length = std::sqrt(nx * nx + ny * ny);
        if (length == 0.0) {
            continue;  // cross2 along an edge without length is exactly 0: always "on"
        }
        // The farthest the tested point can be from a, inside field.
        const double dx = std::fmax(std::fabs(field.minX - a.x), std::fabs(field.maxX - a.x));
        const double dy = std::fmax(std::fabs(field.minY - a.y), std::fabs(field.maxY - a.y));
        const double slack = kRoundingShare * length * std::sqrt(dx * dx + dy * dy);
        area = cut(area, nx, ny, a.x, a.y, slack);
    }
    return area;
}

}  // namespace

Bounds Bounds::everywhere() {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    return Bounds{-kInf, -kInf, kInf, kInf};
}

Bounds Bounds::nothing() {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    return Bounds{kInf, kInf, -kInf, -kInf};
}

Bounds cornerBounds(const BodyPoint (&corners)[4]) {
    Bounds b{corners[0].position.x, corners[0].position.y, corners[0].position.x,
             corners[0].position.y};
    for (const BodyPoint& corner : corners) {
        const Point3& p = corner.position;
        if (std::isnan(p.x) || std::isnan(p.y)) {
            return Bounds::everywhere();
        }
        b.minX = p.x < b.minX ? p.x : b.minX;
        b.minY = p.y < b.minY ? p.y : b.minY;
        b.maxX = p.x > b.maxX ? p.x : b.maxX;
        b.maxY = p.y > b.maxY ? p.y : b.maxY;
    }
    return b;
}

Bounds contactBounds(const BodyPoint (&corners)[4], const Bounds& field) {
    const Bounds own = cornerBounds(corners);
    if (!isFinite(own)) {
        return Bounds::everywhere();
    }
    if (hasClearShape(corners)) {
        return grownForClearShape(own);
    }
    if (!isFinite(field)) {
        return Bounds::everywhere();
    }
    Bounds reach = own;
    const Polygon inside = mightBeInside(corners, field);
    for (int i = 0; i < inside.size; ++i) {
        // The cast rounds to the nearest float, which may lie half an ulp inside the vertex;
        // the margin added below is what keeps the bounds safe.
        const float x = static_cast<float>(inside.v[i].x);
        const float y = static_cast<float>(inside.v[i].y);
        reach.minX = x < reach.minX ? x : reach.minX;
        reach.minY = y < reach.minY ? y : reach.minY;
        reach.maxX = x > reach.maxX ? x : reach.maxX;
        reach.maxY = y > reach.maxY ? y : reach.maxY;
    }
    return Bounds{reach.minX - kMargin, reach.minY - kMargin, reach.maxX + kMargin,
                  reach.maxY + kMargin};
}
