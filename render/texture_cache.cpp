#include "render/texture_cache.h"

TextureCache::Table& TextureCache::table() {
    static Table entries;
    return entries;
}

Texture* TextureCache::acquire(const char* path) {
    Table& entries = table();
    const auto found = entries.find(path);
    if (found != entries.end()) {
        ++found->second->useCount;
        return found->second.get();
    }
    // The record is kept whatever the outcome, so a bad file is tried only once per run.
    auto inserted = entries.emplace(path, std::make_unique<Texture>()).first;
    Texture* record = inserted->second.get();
    // The record points at the map's own copy of the path, which lives as long as the cache.
    record->load(inserted->first.c_str());
    return record;
}
