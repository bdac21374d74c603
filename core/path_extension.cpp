/*
 * Compares the end of the path with the extension byte by byte, ignoring case.
 */
#include "core/path_extension.h"

#include <cctype>
#include <cstring>

bool hasExtension(const char* path, const char* extension) {
    if (path == nullptr || extension == nullptr) {
        return false;
    }
    const std::size_t pathLength = std::strlen(path);
    const std::size_t length = std::strlen(extension);
    // Both lengths are unsigned, so without this test the subtraction below would wrap round.
    if (pathLength < length) {
        return false;
    }
    const char* tail = path + (pathLength - length);
    for (std::size_t i = 0; i < length; ++i) {
        // tolower is undefined for negative values, which a plain char may hold.
        if (std::tolower(static_cast<unsigned char>(tail[i])) !=
            std::tolower(static_cast<unsigned char>(extension[i]))) {
            return false;
        }
    }
    return true;
}
