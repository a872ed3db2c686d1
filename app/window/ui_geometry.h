#pragma once
// The 2D geometry of UI drawing, in screen pixels (origin bottom-left): points of a graphic's rectangle, the part
// of a filled image that shows, and where a block of text sits inside its rectangle.
#include "platform/math/types.h"
#include "platform/ui/graphic.h"

#include <array>
#include <vector>

namespace mg {

using Corners = std::array<Vec2, 4>;  // bottom-left, top-left, top-right, bottom-right

// The point at `uv` (0..1 across, 0..1 up) of a rectangle, which may be rotated or scaled.
Vec2 rectPoint(const Corners& corners, Vec2 uv);

struct ImageFill {
    ImageType type = ImageType::Simple;
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    bool clockwise = true;
    float amount = 1;
};
ImageFill fillOf(const Image& image);

// Triangles (three points each) in the rectangle's own 0..1 square that cover what an image shows: all of it,
// or for a filled image the horizontal or vertical part from its origin edge, or the radial sector.
std::vector<Vec2> fillTriangles(const ImageFill& fill);

// The corners of a text block of `size` pixels placed in the rectangle by the text's alignment, on whole pixels
// when the rectangle is upright.
Corners placeTextBlock(const Corners& rect, Vec2 size, TextAnchor alignment);

// Width and height of the rectangle in screen pixels.
Vec2 rectSize(const Corners& corners);

}  // namespace mg
