// Picture file bytes through the game's own header check and DevIL decode, as a .png and as a
// .jpg: what a file in img/ can make of the texture loader short of the upload.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "render/picture_decoder.h"

namespace {
// The game's own bound; OpenGL's, when smaller, only makes it stricter.
constexpr uint32_t kMaxSide = 4096;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const PictureType type : {PictureType::png, PictureType::jpeg}) {
        const DecodedPicture picture(data, size, type, kMaxSide);
        if (picture.ok() && !picture.problem().empty()) {
            std::abort();  // a decoded picture has no problem to tell
        }
    }
    return 0;
}
