/*
 * Sets up a square canvas and the transform from centred, y-up units to its pixels.
 */
#include "tools/pictures/screen_frame.h"

namespace pictures {
namespace {

Affine logicalToPixels() {
    // k is 1024 / 800 = 1.28, so (-400, 400) lands on pixel (0, 0) and the origin on (512, 512).
    const float k = static_cast<float>(kScreenPixels) / (2 * kScreenHalf);
    return {k, 0, 0, -k, kScreenHalf * k, kScreenHalf * k};
}

}  // namespace

Screen::Screen(Color background)
    : canvas(kScreenPixels, kScreenPixels, background), logical(canvas, logicalToPixels()) {}

}  // namespace pictures
