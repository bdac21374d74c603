/*
 * Saves a canvas by handing its pixel bytes to DevIL as a temporary image. An ImageWriter has to
 * exist first, because its constructor starts the library and sets the options that saving uses.
 */
#include "tools/pictures/image_file.h"

#include <IL/il.h>

#include <cstdio>
#include <vector>

namespace pictures {
namespace {

bool save(const Canvas& canvas, const std::string& path, bool withAlpha, ILenum type) {
    // The JPEG path drops alpha, and the channel count and format below must match this choice.
    const std::vector<std::uint8_t> bytes = withAlpha ? canvas.rgba() : canvas.rgb();
    ILuint image = 0;
    ilGenImages(1, &image);
    ilBindImage(image);
    bool ok = ilTexImage(static_cast<ILuint>(canvas.width()), static_cast<ILuint>(canvas.height()),
                         1, withAlpha ? 4 : 3, withAlpha ? IL_RGBA : IL_RGB, IL_UNSIGNED_BYTE,
                         const_cast<std::uint8_t*>(bytes.data())) == IL_TRUE;
    if (ok) {
        // ilTexImage marks new images as stored bottom row first; ours are not.
        ilRegisterOrigin(IL_ORIGIN_UPPER_LEFT);
        ok = ilSave(type, path.c_str()) == IL_TRUE;
    }
    // Read before the image is deleted, so the code reported comes from the upload or save.
    const ILenum error = ilGetError();
    ilDeleteImages(1, &image);
    if (!ok) {
        std::printf("Couldn't write %s (DevIL error 0x%x)\n", path.c_str(), error);
    }
    return ok;
}

}  // namespace

ImageWriter::ImageWriter() {
    ilInit();
    ilEnable(IL_FILE_OVERWRITE);
    // Makes DevIL apply the origin mode chosen on the next line.
    ilEnable(IL_ORIGIN_SET);
    ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
}

bool ImageWriter::savePng(const Canvas& canvas, const std::string& path) const {
    return save(canvas, path, true, IL_PNG);
}

bool ImageWriter::saveJpeg(const Canvas& canvas, const std::string& path, int quality) const {
    // The quality is library state, so it must be set before saving.
    ilSetInteger(IL_JPG_QUALITY, quality);
    return save(canvas, path, false, IL_JPG);
}

}  // namespace pictures
