#pragma once

#include "support/game_process.h"

// Measures of a screenshot of the game that several end-to-end tests read.

// How much redder than blue a colour is: an "on" ramp is lit and warm, an "off" one a faint
// outline.
double warmth(const Rgb& c);
double brightness(const Rgb& c);

// Where a logical point appears in a window of the given size: the 800 by 600 frame as large
// as it fits, centred, y upwards.
struct Pixel {
    int x;
    int y;
};
Pixel pixelOf(double x, double y, int width, int height);

// A rising ramp by the lower-left corner of the square it is the diagonal of, in logical units.
struct RampSquare {
    double left;
    double bottom;
};
// Ramps 16 and 20, at the left end and in the middle of the middle row.
constexpr RampSquare kRamp16{-301, -38};
constexpr RampSquare kRamp20{-1, -38};

// A pixel on the ramp's line in a window of the given size: a release there switches it.
Pixel onRamp(RampSquare ramp, int width, int height);
// Mean warmth of the upper-right end of the ramp's cell, where its "on" picture shows and mail
// falling down the nearest column never passes.
double rampWarmth(const Screenshot& shot, RampSquare ramp);

// Vertical centre of the pixels of the field (x 100..700, y 0..500 of an 800 by 600 shot)
// that differ clearly from an empty field, or -1 if fewer than 50 do: where falling mail is.
double changedRowCentre(const Screenshot& empty, const Screenshot& shot);
