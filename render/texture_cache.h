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
    // Uploads the picture before it is asked for, so that acquiring it later costs nothing.
    // Nothing is said until then: the first acquire says the line it would have said, in
    // its place among the others. A picture that fails here is left to acquire to try again
    // and report. Needs a current GL context.
    static void prepare(const char* path);
    // The record for the path, prepared or acquired, without counting a use or saying anything;
    // null when there is none.
    static Texture* peek(const char* path);

    // Built on first use, so it is there whenever the first sprite asks, even before main.
    static Table& table();
    // The pictures uploaded ahead and not yet acquired.
    static Table& prepared();
};
