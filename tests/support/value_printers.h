#pragma once

// Whole-value comparison and printing of the small render structs, for tests only: one
// EXPECT_EQ instead of a line per field, and a failure that shows every field.
#include <initializer_list>
#include <limits>
#include <ostream>

#include "core/point3.h"
#include "render/sprite.h"

// Exact, field by field, as EXPECT_EQ on each float would compare them (Point3 has its own).
inline bool operator==(const Color4& a, const Color4& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
inline bool operator!=(const Color4& a, const Color4& b) {
    return !(a == b);
}

namespace value_printers {

// "(1, 2.5, 0)", with enough digits that two different floats never print alike.
inline void printFields(std::initializer_list<float> fields, std::ostream* out) {
    const auto precision = out->precision(std::numeric_limits<float>::max_digits10);
    const char* separator = "(";
    for (const float field : fields) {
        *out << separator << field;
        separator = ", ";
    }
    *out << ")";
    out->precision(precision);
}

}  // namespace value_printers

// Found by gtest through argument-dependent lookup: the structs live in the global namespace.
inline void PrintTo(const Point3& p, std::ostream* out) {
    value_printers::printFields({p.x, p.y, p.z}, out);
}
inline void PrintTo(const Color4& c, std::ostream* out) {
    value_printers::printFields({c.r, c.g, c.b, c.a}, out);
}
