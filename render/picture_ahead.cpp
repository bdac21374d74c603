#include "render/picture_ahead.h"

#include <IL/il.h>

#include <memory>
#include <string>

#include "render/picture_decoder.h"

namespace PictureAhead {

namespace {
// One picture is all the start needs.
std::string decodedPath;
ILuint decodedImage = 0;
}  // namespace

void decode(const char* path) {
    initDevIL();
    if (decodedImage != 0) {
        ilDeleteImages(1, &decodedImage);
        decodedImage = 0;
    }
    // Checked as the texture load checks it; OpenGL's own limit is left to that load.
    std::string problem;
    const std::unique_ptr<DecodedPicture> picture = readPicture(path, kMaxPictureSide, problem);
    if (picture == nullptr || !picture->ok()) {
        return;
    }
    decodedPath = path;
    decodedImage = picture->release();
}

unsigned take(const char* path) {
    initDevIL();
    if (decodedImage == 0 || decodedPath != path) {
        return 0;
    }
    const ILuint image = decodedImage;
    decodedImage = 0;
    decodedPath.clear();
    return image;
}

}  // namespace PictureAhead
