#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The whole content of a data file, read only when it is a regular file no larger than a
// bound: a folder, a pipe or a device in its place is refused without blocking, and a file
// too large to be one of ours is refused before any of it is read.
struct FileBytes {
    std::vector<unsigned char> bytes;
    bool ok = false;
    bool missing = false;  // the path names nothing at all
    std::string problem;   // why it was refused; empty when ok or missing
};

FileBytes readFileBytes(const char* path, std::size_t maxBytes);
