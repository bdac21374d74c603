#include "render/texture_cache.h"

#include "core/held_lines.h"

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
    Table& ahead = prepared();
    if (const auto early = ahead.find(path); early != ahead.end()) {
        auto inserted = entries.emplace(path, std::move(early->second)).first;
        ahead.erase(early);
        Texture* record = inserted->second.get();
        record->path = inserted->first.c_str();
        HeldLines::say(std::string("Loaded texture ") + record->path);
        return record;
    }
    // The record is kept whatever the outcome, so a bad file is tried only once per run.
    auto inserted = entries.emplace(path, std::make_unique<Texture>()).first;
    Texture* record = inserted->second.get();
    // The record points at the map's own copy of the path, which lives as long as the cache.
    record->load(inserted->first.c_str());
    return record;
}

void TextureCache::prepare(const char* path) {
    Table& ahead = prepared();
    if (table().count(path) != 0 || ahead.count(path) != 0) {
        return;
    }
    auto record = std::make_unique<Texture>();
    const auto inserted = ahead.emplace(path, nullptr).first;
    if (record->load(inserted->first.c_str(), true) == -1) {
        ahead.erase(inserted);
        return;
    }
    inserted->second = std::move(record);
}

Texture* TextureCache::peek(const char* path) {
    for (const Table* entries : {&table(), &prepared()}) {
        if (const auto found = entries->find(path); found != entries->end()) {
            return found->second.get();
        }
    }
    return nullptr;
}

TextureCache::Table& TextureCache::prepared() {
    static Table ahead;
    return ahead;
}
