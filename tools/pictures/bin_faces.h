// The front surface of each bin, patterned after its kind of mail so that the bins differ in
// lightness and pattern as well as in colour: cream paper with red stamps for the white
// letters, airmail stripes for the airmail, dark wood tied with twine for the parcels.
#pragma once

#include "tools/pictures/drawing.h"

namespace pictures {

// Paints the front of bin `kind` between its posts, from the rim down to `bottom`, in the
// bin's frame (see bin_art.h), lit from above. The badge and the plate come on top of it.
void drawBinFace(const Drawing& d, int kind, float bottom);

}  // namespace pictures
