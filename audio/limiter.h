#pragma once

// A peak limiter for the final mix, in float samples of full scale 1: it never lets a sample
// past its ceiling. The gain drops at once to what the loudest sample of a frame needs and
// recovers smoothly afterwards, so a rare pile-up of sounds dips the mix briefly instead of
// clipping it. Below the ceiling, once recovered, samples pass unchanged.
// Plain data, so the sound layer can keep one in its static state.
struct Limiter {
    float ceiling;
    // How far the gain is below 1. Kept instead of the gain itself: its way back down to 0
    // shrinks it geometrically, which float follows to the end, whereas a gain creeping up
    // to 1 stalls a rounding step short of it.
    float reduction;
    float release;  // share of the way back covered per frame
};

// A limiter for rate frames a second that recovers with the given time constant.
Limiter makeLimiter(int rate, float ceiling, float releaseSeconds);

// Limits frames interleaved frames of channels samples each, in place.
void limit(Limiter& limiter, float* samples, int frames, int channels);
