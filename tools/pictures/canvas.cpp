/*
 * Blends paints into a grid of premultiplied colours and turns the result into bytes. Shapes,
 * filled or shadowed, become masks first and reach the pixels through one blending method, while
 * erasing scales the pixels directly. Paints hand in straight colours, and pixels are divided by
 * their alpha again on the way to RGBA.
 */
#include "tools/pictures/canvas.h"

#include <algorithm>
#include <cmath>

namespace pictures {
namespace {

// Clamping comes first because a value outside 0 to 1 would not fit a byte; 0.5 gives 127.5,
// rounded to 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// The background comes in straight and is premultiplied here, as blending expects: white at alpha
// 0.5 is stored as 0.5 in all four channels.
Canvas::Canvas(int width, int height, Color background)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height),
              Color{background.r * background.a, background.g * background.a,
                    background.b * background.a, background.a}) {}

void Canvas::paint(const Mask& mask, const Paint& paint, float opacity) {
    // The mask may reach past the canvas, so only the rectangle they share is visited.
    const int left = std::max(0, mask.x0());
    const int top = std::max(0, mask.y0());
    const int right = std::min(width_, mask.x0() + mask.width());
    const int bottom = std::min(height_, mask.y0() + mask.height());
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const float cover = mask.at(x, y) * opacity;
            if (cover <= 0) {
                continue;
            }
            const Color c = paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float a = std::clamp(c.a * cover, 0.0f, 1.0f);
            Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
            // Red at a = 0.5 on opaque white gives r = 1, g = b = 0.5 and alpha 1.
            d.r = c.r * a + d.r * (1 - a);
            d.g = c.g * a + d.g * (1 - a);
            d.b = c.b * a + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
        }
    }
}

void Canvas::fill(const Shape& shape, const Paint& paint, float opacity) {
    // The parameter hides the method of the same name, hence this->.
    this->paint(coverage(shape), paint, opacity);
}

void Canvas::shadow(const Shape& shape, float dx, float dy, float blur, float opacity,
                    Color color) {
    const Mask soft =
        coverage(transformed(shape, Affine::translate(dx, dy))).blurred(blur, width_, height_);
    paint(soft, solid(color), opacity);
}

void Canvas::erase(const Mask& mask) {
    for (int y = std::max(0, mask.y0()); y < std::min(height_, mask.y0() + mask.height()); ++y) {
        for (int x = std::max(0, mask.x0()); x < std::min(width_, mask.x0() + mask.width()); ++x) {
            const float keep = 1.0f - mask.at(x, y);
            Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
            // One factor for all four channels keeps the pixel premultiplied; a mask value of 1
            // clears it.
            d = {d.r * keep, d.g * keep, d.b * keep, d.a * keep};
        }
    }
}

// The coordinates are not checked, so they must lie inside the canvas. A clear pixel returns early
// because its colour cannot be divided by a zero alpha.
Color Canvas::pixel(int x, int y) const {
    const Color& p = pixels_[static_cast<size_t>(y) * width_ + x];
    if (p.a <= 0) {
        return {0, 0, 0, 0};
    }
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

std::vector<std::uint8_t> Canvas::rgba() const {
    std::vector<Color> straight(pixels_.size());
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            straight[static_cast<size_t>(y) * width_ + x] = pixel(x, y);
        }
    }
    // Fully transparent pixels next to drawn ones take their colour, so that the game's
    // linear texture filtering does not pull black fringes into the edges.
    for (int pass = 0; pass < 3; ++pass) {
        // Each pass reads one copy and writes another, so colour spreads one pixel per pass in
        // every direction; written in place, it would run on along the scan.
        std::vector<Color> next = straight;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const Color& here = straight[static_cast<size_t>(y) * width_ + x];
                // Colour filled in by an earlier pass counts as drawn although its alpha is 0,
                // which lets the next pass reach further.
                if (here.a > 0 || here.r > 0 || here.g > 0 || here.b > 0) {
                    continue;
                }
                Color sum{0, 0, 0, 0};
                float count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) {
                            continue;
                        }
                        const Color& n = straight[static_cast<size_t>(ny) * width_ + nx];
                        if (n.a > 0 || n.r > 0 || n.g > 0 || n.b > 0) {
                            sum = {sum.r + n.r, sum.g + n.g, sum.b + n.b, 0};
                            count += 1;
                        }
                    }
                }
                if (count > 0) {
                    // Alpha stays 0, so the pixel remains invisible; two neighbours with red 1 and
                    // 0.5 give it 0.75.
                    next[static_cast<size_t>(y) * width_ + x] = {sum.r / count, sum.g / count,
                                                                 sum.b / count, 0};
                }
            }
        }
        straight.swap(next);
    }
    std::vector<std::uint8_t> out;
    out.reserve(pixels_.size() * 4);
    for (const Color& c : straight) {
        out.push_back(toByte(c.r));
        out.push_back(toByte(c.g));
        out.push_back(toByte(c.b));
        out.push_back(toByte(c.a));
    }
    return out;
}

std::vector<std::uint8_t> Canvas::rgb() const {
    std::vector<std::uint8_t> out;
    out.reserve(pixels_.size() * 3);
    // There is no division by alpha here: premultiplied colour already is the picture over black,
    // since black adds nothing.
    for (const Color& p : pixels_) {
        out.push_back(toByte(p.r));
        out.push_back(toByte(p.g));
        out.push_back(toByte(p.b));
    }
    return out;
}

}  // namespace pictures
