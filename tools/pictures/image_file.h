// Writes finished canvases as PNG (with alpha) or JPEG files through DevIL.
#pragma once

#include <string>

#include "tools/pictures/canvas.h"

namespace pictures {

// Starts DevIL once for the whole run.
class ImageWriter {
public:
    ImageWriter();
    ImageWriter(const ImageWriter&) = delete;
    ImageWriter& operator=(const ImageWriter&) = delete;

    // Returns false (after printing why) when the file could not be written.
    bool savePng(const Canvas& canvas, const std::string& path) const;
    bool saveJpeg(const Canvas& canvas, const std::string& path, int quality = 90) const;
};

}  // namespace pictures
