#pragma once

#include <map>
#include <memory>
#include <string>

#include "render/texture.h"

// Loads each picture once and hands the same record to every sprite that asks for its path.
// Records are never removed or unloaded while the program runs.
class TextureCache {
public:
    using Table = std::map<std::string, std::unique_ptr<Texture>>;

    // The record for path, loading the file on the first request. Never null.
    static Texture* acquire(const char* path);

    // The process-wide table, keyed by the path's characters.
    static Table& table();
};
