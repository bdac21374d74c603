#pragma once

// One picture file uploaded as an OpenGL texture. Created and owned by TextureCache only.
struct Texture {
    int id = -1;                 // OpenGL texture name; -1 unless the load succeeded
    int useCount = 1;            // acquires of this path; nothing acts on it
    const char* path = nullptr;  // the cache's copy of the path, set on a successful load
    bool opaque = false;         // loaded, and no texel is even partly transparent

    // Loads the file into a new texture, fills id and path and returns id (-1 on failure).
    // Quietly, it says nothing, not even on failure: the line is the caller's to say.
    int load(const char* path, bool quietly = false);
};
