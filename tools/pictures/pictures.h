// Every picture the game reads, one function each.
#pragma once

#include "tools/pictures/canvas.h"
#include "tools/pictures/text.h"

namespace pictures {

// 128 by 64: the piece of mail of kind 0, 1 or 2.
Canvas paintLetterPicture(const Fonts& fonts, int kind);
// 128 by 128 with alpha: a ramp falling (descending) or rising to the right.
Canvas paintRampPicture(bool descending, bool on);
// 128 by 128 with alpha: the light under the ramp the pointer is on.
Canvas paintRampGlowPicture(bool descending);

// Full-screen squares (see screen_frame.h).
Canvas paintSplash(const Fonts& fonts);
Canvas paintInstructions(const Fonts& fonts);
Canvas paintBackground(const Fonts& fonts);
Canvas paintForeground(const Fonts& fonts);
Canvas paintEndScreen(const Fonts& fonts);

// 512 by 512 with alpha, for a square of 400 logical units: a menu's plate, whose light paper
// takes the lines in dark text within 150 units of its centre each way (seven lines 42 apart).
Canvas paintPanel(const Fonts& fonts);
// 512 by 64 with alpha, for 320 by 40 logical units centred on the chosen line: a brass bar
// with an arrowhead at each end; the line's text goes within 128 units of its centre.
Canvas paintPanelHighlight(const Fonts& fonts);

// The application icon, `pixels` square with alpha.
Canvas paintIcon(const Fonts& fonts, int pixels);

}  // namespace pictures
