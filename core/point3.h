#pragma once

// Positions, offsets, sizes and directions in logical units. z is always 0 in this game.
//
// Every operator works component by component, x then y then z, with exactly the float
// operations a hand-written line per component would make: swapping one for the other never
// changes a bit of the physics.
struct Point3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Point3& operator+=(const Point3& b) {
        x += b.x;
        y += b.y;
        z += b.z;
        return *this;
    }
    Point3& operator-=(const Point3& b) {
        x -= b.x;
        y -= b.y;
        z -= b.z;
        return *this;
    }
    Point3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
};

inline Point3 operator+(const Point3& a, const Point3& b) {
    return Point3{a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Point3 operator-(const Point3& a, const Point3& b) {
    return Point3{a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Point3 operator-(const Point3& a) {
    return Point3{-a.x, -a.y, -a.z};
}
inline Point3 operator*(const Point3& a, float s) {
    return Point3{a.x * s, a.y * s, a.z * s};
}
inline Point3 operator*(float s, const Point3& a) {
    return a * s;
}
inline Point3 operator/(const Point3& a, float s) {
    return Point3{a.x / s, a.y / s, a.z / s};
}

// Exact: two points are equal when every component is. 0 and -0 are equal, NaN is not.
inline bool operator==(const Point3& a, const Point3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool operator!=(const Point3& a, const Point3& b) {
    return !(a == b);
}

// Summed left to right: (x + y) + z.
inline float dot(const Point3& a, const Point3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float lengthSquared(const Point3& a) {
    return dot(a, a);
}
