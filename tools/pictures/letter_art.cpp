/*
 * Draws the three kinds of mail as flat art in one shared frame: origin at the top left corner, y
 * down, kW by kH units. letterFrame fits that frame onto a y-up drawing at a chosen place, width
 * and tilt, and drawLetterWithShadow adds the shadow before drawing the letter there. Since the
 * art knows nothing of its final size, the same code serves large and small pictures.
 */
#include "tools/pictures/letter_art.h"

#include "tools/pictures/mail_art.h"

namespace pictures {
namespace {

constexpr float kW = kLetterWidth;
constexpr float kH = kLetterHeight;

void drawEdge(const Drawing& d, Color edge, float width) {
    // The ring is cut inwards from the paper's border, so the edge never makes the letter larger.
    d.fill(ringOf(rectangle(0, 0, kW, kH), rectangle(width, width, kW - width, kH - width)), edge);
}

// The lengths array must hold at least `count` values. Here y is the middle of the first line, and
// later ones go down the page: a start of 34 with spacing 8 gives 34, 42 and 50. Round ends add
// half the width at both sides.
Shape addressLines(float x, float y, const float* lengths, int count, float spacing, float width) {
    Shape lines;
    for (int i = 0; i < count; ++i) {
        const float ly = y + spacing * static_cast<float>(i);
        lines.add(segment({x, ly}, {x + lengths[i], ly}, width));
    }
    return lines;
}

// White envelope, red stamp with a white star, a postmark and a written address.
void drawWhiteLetter(const Drawing& d) {
    d.fill(rectangle(0, 0, kW, kH),
           textured(d.linear({0, 0}, {0, kH}, hex(0xFDFBF6), hex(0xE9E3D5)), 0.025f, 6 * d.unit(),
                    11));
    // A faint fold shadow along the bottom flap.
    d.fill(polygon({{0, kH}, {kW * 0.5f, kH * 0.58f}, {kW, kH}}), hex(0xD8D0BF), 0.35f);
    drawEdge(d, hex(0x9C968A), 1.6f);

    const float returnLines[] = {26, 19};
    d.fill(addressLines(9, 10, returnLines, 2, 6, 2.0f), hex(0x9A99A3));
    const float address[] = {52, 44, 32};
    d.fill(addressLines(36, 34, address, 3, 8, 3.4f), hex(0x3C4150));

    // The star is centred on the area that drawStamp returns, so it follows when the stamp is
    // moved.
    const StampArea inner = drawStamp(d, 95, 5, 122, 33, 1.5f, hex(0xD2342C), 0.25f);
    d.fill(
        star({(inner.x0 + inner.x1) * 0.5f, (inner.y0 + inner.y1) * 0.5f + 0.6f}, 7.2f, 3.0f, 180),
        hex(0xFFF4E0));
    // Comes after the stamp so that the postmark's ink lies over it.
    drawPostmark(d, nullptr, {92, 22}, 10.5f, hex(0x4B505C, 0.55f), 1.3f, "", "", 3, 26);
}

// Pale blue airmail envelope with the striped border, an AIR MAIL label and a blue stamp.
void drawAirmailLetter(const Drawing& d, const Fonts& fonts) {
    d.fill(rectangle(0, 0, kW, kH), d.linear({0, 0}, {0, kH}, hex(0xE3EEFA), hex(0xC7DBF1)));
    const float band = 7.5f;
    drawAirmailStripes(d,
                       ringOf(rectangle(0, 0, kW, kH), rectangle(band, band, kW - band, kH - band)),
                       0, 0, kW, kH, 7.0f);
    drawEdge(d, hex(0x7A8CA8), 1.2f);

    d.fill(roundedRectangle(13, 13, 55, 24.5f, 2.0f), palette::kNavy);
    // The text is centred on 34, the middle of the label from 13 to 55; move both together.
    d.fill(placedTextDown(fonts.sansBold, "AIR MAIL", 7.4f, 34, 21.8f, Align::Centre),
           hex(0xFFFFFF));

    const float address[] = {50, 42, 30};
    d.fill(addressLines(38, 37, address, 3, 7.5f, 3.2f), hex(0x233B66));

    const StampArea inner = drawStamp(d, 94, 12, 115, 33, 1.3f, hex(0x2F6FC2), 0.25f);
    d.fill(aeroplane({(inner.x0 + inner.x1) * 0.5f, (inner.y0 + inner.y1) * 0.5f}, 6.5f),
           hex(0xFFFFFF));
}

// Kraft paper parcel tied with twine, a bow and a shipping label.
void drawParcel(const Drawing& d) {
    d.fill(rectangle(0, 0, kW, kH),
           textured(d.linear({0, 0}, {kW, kH}, hex(0xC99460), hex(0xA8733F)), 0.09f, 5 * d.unit(),
                    23));
    // Fibres in the paper.
    d.fill(rectangle(0, 0, kW, kH),
           woodGrain(hex(0xC08A55, 0.0f), hex(0x8E5D30, 0.22f), 3 * d.unit(), 5, false));
    drawEdge(d, hex(0x6E4622), 1.8f);

    const Color twine = hex(0xF0E2BE);
    const Color twineEdge = hex(0x8D7446);
    // Both bands run the same way round, so their crossing stays filled under the nonzero rule
    // instead of becoming a hole.
    const Shape string = rectangle(60, 0, 68, kH).add(rectangle(0, 28, kW, 36));
    d.fill(string, twineEdge);
    // Inset by 1.2 on each long side, which leaves the darker colour showing as an outline.
    d.fill(rectangle(61.2f, 0, 66.8f, kH).add(rectangle(0, 29.2f, kW, 34.8f)), twine);
    Shape twists;
    for (float t = 2; t < kW; t += 4.5f) {
        twists.add(segment({t, 29.8f}, {t + 2.6f, 34.2f}, 0.8f));
    }
    for (float t = 2; t < kH; t += 4.5f) {
        twists.add(segment({61.8f, t + 2.6f}, {66.2f, t}, 0.8f));
    }
    // Clipping to the twine trims the strokes that run past the parcel's edge.
    d.clippedTo(string).fill(twists, twineEdge, 0.7f);

    // The bow: two loops and a knot.
    const Shape loops = ringOf(ellipse({0, 0}, 9, 5), ellipse({0, 0}, 6.2f, 2.6f));
    const Shape left = transformed(loops, Affine::translate(55, 27).then(Affine::rotate(25)));
    const Shape right = transformed(loops, Affine::translate(73, 27).then(Affine::rotate(-25)));
    // add changes the shape it is called on, so a copy of the left loop is used.
    d.fill(Shape(left).add(right), twineEdge);
    // A thinner ring that fits within the dark one: 8.2 against 9 outside and 6.9 against 6.2
    // inside, so a dark outline stays on both edges.
    const Shape leftInner =
        transformed(ringOf(ellipse({0, 0}, 8.2f, 4.3f), ellipse({0, 0}, 6.9f, 3.2f)),
                    Affine::translate(55, 27).then(Affine::rotate(25)));
    const Shape rightInner =
        transformed(ringOf(ellipse({0, 0}, 8.2f, 4.3f), ellipse({0, 0}, 6.9f, 3.2f)),
                    Affine::translate(73, 27).then(Affine::rotate(-25)));
    d.fill(Shape(leftInner).add(rightInner), twine);
    // The knot goes over the loops and the crossing of the twine, which is centred on the same
    // point.
    d.fill(circle({64, 32}, 4.2f), twineEdge);
    d.fill(circle({64, 32}, 3.2f), hex(0xE6D3A6));

    // Shipping label, slightly askew.
    const Drawing label = d.within(Affine::translate(29, 15).then(Affine::rotate(-4)));
    label.shadow(rectangle(-19, -9, 19, 9), {0.8f, 1.0f}, 1.0f, 0.35f);
    label.fill(rectangle(-19, -9, 19, 9), hex(0xFAF6EA));
    label.fill(rectangle(-19, -9, 19, -5.5f), palette::kPostRed);
    const float lines[] = {26, 18};
    label.fill(addressLines(-14, -0.5f, lines, 2, 5, 2.0f), hex(0x3C4150));
}

}  // namespace

void drawLetter(const Drawing& d, const Fonts& fonts, int kind) {
    switch (kind) {
        case 0:
            drawWhiteLetter(d);
            break;
        case 1:
            drawAirmailLetter(d, fonts);
            break;
        // Any kind other than 0 or 1 is drawn as a parcel.
        default:
            drawParcel(d);
            break;
    }
}

// The maps apply from the last to the first: the letter's middle goes to the origin, is scaled and
// flipped to y-up, turned, then moved to `centre`. Turning after the flip makes positive degrees
// counter-clockwise on the y-up drawing.
Drawing letterFrame(const Drawing& yUp, Vec2 centre, float width, float degrees) {
    const float k = width / kW;
    return yUp.within(Affine::translate(centre.x, centre.y)
                          .then(Affine::rotate(degrees))
                          .then(Affine::scale(k, -k))
                          .then(Affine::translate(-kW * 0.5f, -kH * 0.5f)));
}

void drawLetterWithShadow(const Drawing& yUp, const Fonts& fonts, int kind, Vec2 centre,
                          float width, float degrees, float shadowOpacity) {
    const Drawing frame = letterFrame(yUp, centre, width, degrees);
    if (shadowOpacity > 0) {
        const float lift = width * 0.04f;
        // The shadow is cast in the caller's frame, so its offset doesn't turn with the letter.
        // For a width of 100 the lift is 4 and the offset {4, 5.6}. The outline repeats the maps
        // of letterFrame, and a change to one must be made in the other or the shadow comes loose.
        yUp.shadow(transformed(rectangle(0, 0, kW, kH),
                               Affine::translate(centre.x, centre.y)
                                   .then(Affine::rotate(degrees))
                                   .then(Affine::scale(width / kW, -width / kW))
                                   .then(Affine::translate(-kW * 0.5f, -kH * 0.5f))),
                   {lift, lift * 1.4f}, lift * 1.5f, shadowOpacity);
    }
    drawLetter(frame, fonts, kind);
}

}  // namespace pictures
