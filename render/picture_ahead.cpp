#include "render/picture_ahead.h"

#include <IL/il.h>

#include <string>

namespace PictureAhead {

namespace {
// One picture is all the start needs.
std::string decodedPath;
ILuint decodedImage = 0;
}  // namespace

void decode(const char* path) {
    if (decodedImage != 0) {
        ilDeleteImages(1, &decodedImage);
        decodedImage = 0;
    }
    ilInit();  // does nothing once done
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    if (!ilLoadImage(path)) {
        ilDeleteImages(1, &image);
        return;
    }
    decodedPath = path;
    decodedImage = image;
}

unsigned take(const char* path) {
    if (decodedImage == 0 || decodedPath != path) {
        return 0;
    }
    const ILuint image = decodedImage;
    decodedImage = 0;
    decodedPath.clear();
    return image;
}

}  // namespace PictureAhead
