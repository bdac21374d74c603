#pragma once

// Turns all sound off, or back on: the setting is kept with the records and shown briefly
// on screen. Works on every screen.
void toggleSound();
