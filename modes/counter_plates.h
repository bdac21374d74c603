#pragma once

#include "render/text_sprite.h"

// The three light plates under the bins (drawn into fg.png) that carry the counters, in
// logical units: the sorted count on the left, the best in the middle, the lives on the right.
namespace counter_plates {
constexpr float kSortedCentre = -200.0f;
constexpr float kBestCentre = 0.0f;
constexpr float kLivesCentre = 200.0f;
constexpr float kHalfWidth = 87.8f;
// Clear space kept between the text and each end of its plate.
constexpr float kMargin = 8.0f;
constexpr float kTextScale = 20.0f;
// The counters' text position; their baseline lies lineSpacing text heights below it.
constexpr float kTextY = -250.0f;
}  // namespace counter_plates

// Centres a counter's text on the plate whose middle is at centreX, at the usual size, or
// smaller when it would not fit between the plate's margins. The baseline stays put.
void fitToPlate(TextSprite& text, float centreX);
