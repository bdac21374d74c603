// Picture file bytes through the game's own header check and DevIL decode, as a .png and as a
// .jpg: what a file in img/ can make of the texture loader short of the upload.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include <IL/il.h>

#include "render/picture_decoder.h"

namespace {
// The game's own bound; OpenGL's, when smaller, only makes it stricter.
constexpr uint32_t kMaxSide = 4096;

// The name DevIL hands out next: it reuses the names of deleted images, so it changes only
// when an image was left behind.
ILuint nextImageName() {
    ILuint name = 0;
    ilGenImages(1, &name);
    ilDeleteImages(1, &name);
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initDevIL();
    const ILuint before = nextImageName();
    for (const PictureType type : {PictureType::png, PictureType::jpeg}) {
        const DecodedPicture picture(data, size, type, kMaxSide);
        if (picture.ok() && !picture.problem().empty()) {
            std::abort();  // a decoded picture has no problem to tell
        }
    }
    if (nextImageName() != before) {
        std::abort();  // an image outlived its picture
    }
    return 0;
}
