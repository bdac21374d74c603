/*
 * Stores a trace as one compressed binary stream: magic, version and scene count, then the scenes.
 * writeScene and readScene mirror each other, taking the fields in the same order and calling
 * predicted with the same inputs, so XOR on reading undoes XOR on writing; change one and the
 * other has to follow. Writer and Reader remember a failure and stop touching the file after it.
 * Numbers are stored in the byte order of the machine.
 */
#include "golden/trace_file.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace golden {
namespace {

constexpr char kMagic[4] = {'C', 'W', 'G', 'T'};
// Needs a new value when the layout or predicted changes, as an older file would otherwise decode
// to other bits without an error.
constexpr std::uint32_t kVersion = 1;
// Far above any real scene; a corrupt count is caught before it allocates.
constexpr std::uint32_t kMaxCount = 1u << 20;

using Fields = std::array<std::uint32_t, kFieldsPerBox>;

float floatOf(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// What a field is expected to be from the fields before it in this frame (known) and the
// box one frame earlier (before, null for a new box): the file stores only where the actual
// bits differ. A velocity is mostly the corner's move divided by the frame time, and the
// centre the mean of the corners, computed as the body computes them.
std::uint32_t predicted(int field, const Fields& known, const Fields* before, float dt) {
    if (field >= kCentreField && field < kAngleField) {
        const int axis = field - kCentreField;
        // The centre comes after the corners, so known already holds the four values needed: x of
        // 0, 50, 50 and 0 gives 25. The order of the additions can change the last bit.
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) {
            sum += floatOf(known[k * kCornerFields + axis]);
        }
        return bitsOf(sum * 0.25f);
    }
    // A new box has nothing to go by, so its corners and angle are stored as they are.
    if (before == nullptr) {
        return 0;
    }
    const bool isVelocity = field < kCentreField && field % kCornerFields >= 3;
    if (!isVelocity || dt == 0.0f) {
        return (*before)[field];
    }
    // field - 3 is the same axis of the corner's position, 13 for velocity field 16. A move of 0.5
    // in 1/60 s predicts about 30.
    const float moved = floatOf(known[field - 3]) - floatOf((*before)[field - 3]);
    const float velocity = moved / dt;
    // A tiny dt can overflow the division. A poor guess costs only size, provided both directions
    // make the same one.
    return std::isfinite(velocity) ? bitsOf(velocity) : (*before)[field];
}

class Writer {
public:
    explicit Writer(gzFile file) : file_(file) {}
    void bytes(const void* data, unsigned size) {
        ok_ = ok_ && gzwrite(file_, data, size) == static_cast<int>(size);
    }
    template <typename T>
    void value(T v) {
        // The type of v sets its width in the file, which is why sizes are cast to 32 bits by the
        // callers.
        bytes(&v, sizeof v);
    }
    bool ok() const { return ok_; }

private:
    gzFile file_;
    bool ok_ = true;
};

class Reader {
public:
    explicit Reader(gzFile file) : file_(file) {}
    bool bytes(void* data, unsigned size) {
        ok_ = ok_ && gzread(file_, data, size) == static_cast<int>(size);
        return ok_;
    }
    template <typename T>
    bool value(T* v) {
        return bytes(v, sizeof *v);
    }
    // *n is looked at only after a full read. A count that is too large leaves ok() true, so the
    // return value has to be checked.
    bool count(std::uint32_t* n) { return value(n) && *n <= kMaxCount; }
    bool ok() const { return ok_; }

private:
    gzFile file_;
    bool ok_ = true;
};

void writeScene(Writer& out, const SceneTrace& scene) {
    out.value(static_cast<std::uint32_t>(scene.name.size()));
    out.bytes(scene.name.data(), static_cast<unsigned>(scene.name.size()));
    out.value(scene.seed);
    out.value(static_cast<std::uint32_t>(scene.frames.size()));
    // Keyed by id, as removals shift a box's index; empty for each scene, where ids may begin
    // again.
    std::map<std::uint32_t, Fields> last;
    for (const FrameState& frame : scene.frames) {
        const float dt = floatOf(frame.dtBits);
        out.value(frame.dtBits);
        out.value(frame.rampsOn);
        out.value(static_cast<std::uint32_t>(frame.boxes.size()));
        for (const BoxState& box : frame.boxes) {
            out.value(box.id);
            out.value(box.flags);
            const auto found = last.find(box.id);
            const Fields* before = found != last.end() ? &found->second : nullptr;
            for (int f = 0; f < kFieldsPerBox; ++f) {
                out.value(box.bits[f] ^ predicted(f, box.bits, before, dt));
            }
            last[box.id] = box.bits;
        }
    }
}

bool readScene(Reader& in, SceneTrace* scene) {
    std::uint32_t nameSize = 0;
    if (!in.count(&nameSize)) {
        return false;
    }
    scene->name.resize(nameSize);
    std::uint32_t frames = 0;
    if (!in.bytes(scene->name.data(), nameSize) || !in.value(&scene->seed) || !in.count(&frames)) {
        return false;
    }
    std::map<std::uint32_t, Fields> last;
    scene->frames.resize(frames);
    for (FrameState& frame : scene->frames) {
        std::uint32_t boxes = 0;
        if (!in.value(&frame.dtBits) || !in.value(&frame.rampsOn) || !in.count(&boxes)) {
            return false;
        }
        const float dt = floatOf(frame.dtBits);
        frame.boxes.resize(boxes);
        for (BoxState& box : frame.boxes) {
            if (!in.value(&box.id) || !in.value(&box.flags)) {
                return false;
            }
            const auto found = last.find(box.id);
            const Fields* before = found != last.end() ? &found->second : nullptr;
            for (int f = 0; f < kFieldsPerBox; ++f) {
                std::uint32_t stored = 0;
                if (!in.value(&stored)) {
                    return false;
                }
                // box.bits is filled as it is decoded, so predicted may look only at fields below
                // f.
                box.bits[f] = stored ^ predicted(f, box.bits, before, dt);
            }
            last[box.id] = box.bits;
        }
    }
    return true;
}

}  // namespace

bool writeTraceFile(const std::string& path, const Trace& trace, std::string* error) {
    // Written beside the target and renamed over it, so a failed run leaves the old trace.
    const std::string partial = path + ".partial";
    gzFile file = gzopen(partial.c_str(), "wb9");
    if (file == nullptr) {
        *error = "cannot write " + partial;
        return false;
    }
    Writer out(file);
    out.bytes(kMagic, sizeof kMagic);
    out.value(kVersion);
    out.value(static_cast<std::uint32_t>(trace.size()));
    for (const SceneTrace& scene : trace) {
        writeScene(out, scene);
    }
    // Closing writes out what zlib still holds, so it can fail on its own and has to come before
    // the rename.
    const bool closed = gzclose(file) == Z_OK;
    if (!out.ok() || !closed || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        *error = "writing " + path + " failed";
        return false;
    }
    return true;
}

bool readTraceFile(const std::string& path, Trace* trace, std::string* error) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) {
        *error = "cannot open " + path;
        return false;
    }
    Reader in(file);
    char magic[sizeof kMagic] = {};
    std::uint32_t version = 0;
    std::uint32_t scenes = 0;
    bool ok = in.bytes(magic, sizeof magic) && std::equal(magic, magic + 4, kMagic) &&
              in.value(&version) && version == kVersion && in.count(&scenes);
    if (ok) {
        trace->resize(scenes);
        for (SceneTrace& scene : *trace) {
            ok = ok && readScene(in, &scene);
        }
    }
    char extra = 0;
    // Reading one byte more gives 1 for surplus data, -1 for a damaged stream and 0 at a proper
    // end.
    ok = ok && gzread(file, &extra, 1) == 0;  // nothing may follow the last scene
    gzclose(file);
    if (!ok) {
        *error = path + " is not a complete golden trace of version " + std::to_string(kVersion);
    }
    return ok;
}

}  // namespace golden
