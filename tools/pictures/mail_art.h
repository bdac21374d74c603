// Postal decorations shared by several pictures: stamps, postmarks and airmail stripes.
#pragma once

#include <string>

#include "tools/pictures/drawing.h"
#include "tools/pictures/text.h"

namespace pictures {

namespace palette {
inline const Color kPostRed = hex(0xC8322B);
inline const Color kAirBlue = hex(0x2B5CAB);
inline const Color kNavy = hex(0x1E3457);
inline const Color kCream = hex(0xF4ECDA);
inline const Color kKraft = hex(0xBC8753);
inline const Color kBrass = hex(0xD9A441);
inline const Color kInk = hex(0x2B2F38);
}  // namespace palette

// Rectangle with the round notches of perforated stamp paper along its edges.
Mask perforatedPaper(const Drawing& d, float x0, float y0, float x1, float y1, float hole);
// A stamp: perforated white paper with a coloured picture area; returns the picture area
// inset for the caller's motif. Works in y-up and y-down frames alike.
struct StampArea {
    float x0, y0, x1, y1;
};
StampArea drawStamp(const Drawing& d, float x0, float y0, float x1, float y1, float hole,
                    Color inner, float shadowOpacity = 0.3f);
// Postmark: a double ring with a text round it (y-up frames only when text is given)
// and wavy cancellation lines running left from it.
void drawPostmark(const Drawing& d, const Fonts* fonts, Vec2 centre, float radius, Color ink,
                  float lineWidth, const std::string& top, const std::string& middle, int waves,
                  float waveLength);
// Red and blue diagonal stripes inside `area`, the airmail border pattern.
void drawAirmailStripes(const Drawing& d, const Shape& area, float x0, float y0, float x1, float y1,
                        float stripe);
// The same with gaps of their own width between the stripes.
void drawAirmailStripes(const Drawing& d, const Shape& area, float x0, float y0, float x1, float y1,
                        float stripe, float gap);
// A five-pointed star.
Shape star(Vec2 centre, float outer, float inner, float rotationDegrees = 0);
// A small aeroplane seen from above, nose to +x, in a box of the given half length.
Shape aeroplane(Vec2 centre, float halfLength);

}  // namespace pictures
