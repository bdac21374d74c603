#pragma once

#include <map>
#include <memory>
#include <string>

#include "render/texture.h"

// Sprites keep raw Texture pointers, so a record must never move or go away: the map holds
// them by unique_ptr and nothing is ever removed. A picture that failed keeps its record
// too, so it is tried, and reported, only once.
class TextureCache {
public:
    using Table = std::map<std::string, std::unique_ptr<Texture>>;

    // Never null: a picture that did not load gives a record with id -1.
    static Texture* acquire(const char* path);

    // Built on first use, so it is there whenever the first sprite asks, even before main.
    static Table& table();
};
