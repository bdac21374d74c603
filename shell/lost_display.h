#pragma once

// Makes a lost X connection (the server ended or was killed) end the game with one line on
// standard error and exit code 1. Call once the display is open.
void endOnLostDisplay();
