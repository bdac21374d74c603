#pragma once

// How large the window opens. On a screen with room for it, the largest 4:3 size within
// about 80 % of the work area, in steps of a tenth of the 800 by 600 frame (a window a few
// pixels larger than the pictures would only blur them) and never below 800 by 600; on a
// smaller work area, the largest 4:3 size that fits it whole.
struct WindowSize {
    int width = 800;
    int height = 600;
};

// The work area's size in pixels; 800 by 600 when it is not known (zero or less) or holds
// not even 4 by 3.
WindowSize firstWindowSize(int areaWidth, int areaHeight);
