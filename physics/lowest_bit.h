#pragma once

#include <cstdint>

// The index of the lowest set bit; bits must not be 0.
inline int lowestBit(std::uint64_t bits) {
#if defined(__GNUC__)
    return __builtin_ctzll(bits);
#else
    int i = 0;
    for (; (bits & 1) == 0; bits >>= 1) {
        ++i;
    }
    return i;
#endif
}
