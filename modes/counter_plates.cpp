#include "modes/counter_plates.h"

using namespace counter_plates;

void fitToPlate(TextSprite& text, float centreX) {
    text.scale = {kTextScale, kTextScale, kTextScale};
    float width = text.width();
    const float room = 2.0f * (kHalfWidth - kMargin);
    float scale = kTextScale;
    if (width > room) {
        scale = kTextScale * room / width;
        text.scale = {scale, scale, scale};
        width = text.width();
    }
    // A smaller text moves up by as much as its first baseline moves down.
    const float y = kTextY - text.lineSpacing * (kTextScale - scale);
    text.position = {centreX - width / 2.0f, y, 0.0f};
}
