#pragma once

#include "support/game_process.h"

// Measures of a screenshot of the game that several end-to-end tests read.

// How much redder than blue a colour is: an "on" ramp is lit and warm, an "off" one a faint
// outline.
double warmth(const Rgb& c);
double brightness(const Rgb& c);

// Vertical centre of the pixels of the field (x 100..700, y 0..500 of an 800 by 600 shot)
// that differ clearly from an empty field, or -1 if fewer than 50 do: where falling mail is.
double changedRowCentre(const Screenshot& empty, const Screenshot& shot);
