/*
 * Computes the corner points and triangle lists that UI drawing needs, without touching OpenGL.
 * Fill shapes are built in the unit square and rectPoint() later maps them onto the real corners,
 * so rotation and scale do not matter while building them. Radial fills go through sweepOf(),
 * which picks a centre and an angle range, and squareExit(), which finds the outline points of the
 * fan. placeTextBlock() works in pixels along the rectangle's own axes instead.
 */
#include "app/window/ui_geometry.h"

#include "platform/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace mg {
namespace {

std::vector<Vec2> rectangle(Vec2 min, Vec2 max) {
    return {min, {min.x, max.y}, max, min, max, {max.x, min.y}};
}

// Where a ray from `centre` (inside or on the edge of the unit square) leaves the square.
Vec2 squareExit(Vec2 centre, float angle) {
    const Vec2 d(std::cos(angle), std::sin(angle));
    float t = 1e9f;
    for (int axis = 0; axis < 2; ++axis) {
        // The nearest side hit wins. Components close to zero are skipped to avoid dividing by
        // them: from the middle at angle 0 only x counts, t is 0.5 and the exit is (1, 0.5).
        if (d[axis] > 1e-6f) t = std::min(t, (1.0f - centre[axis]) / d[axis]);
        if (d[axis] < -1e-6f) t = std::min(t, -centre[axis] / d[axis]);
    }
    return glm::clamp(centre + d * t, Vec2(0.0f), Vec2(1.0f));
}

struct Sweep {
    Vec2 centre;
    float start;  // radians, counter-clockwise from +x
    float range;
};

Sweep sweepOf(FillMethod method, int origin) {
    // The double modulo brings negative origins into 0..3, so -1 becomes 3 and the tables below
    // are not read out of bounds.
    const int o = ((origin % 4) + 4) % 4;
    // Radial90 turns about a corner, Radial180 about the middle of an edge, both across the inside of the square.
    static const float insideStarts[] = {0.0f, -kPi / 2, kPi, kPi / 2};
    switch (method) {
        case FillMethod::Radial90: {
            static const Vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            return {corners[o], insideStarts[o], kPi / 2};
        }
        case FillMethod::Radial180: {
            static const Vec2 edges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            return {edges[o], insideStarts[o], kPi};
        }
        default: return {{0.5f, 0.5f}, -kPi / 2 + kPi / 2 * static_cast<float>(o), 2 * kPi};
    }
}

}  // namespace

Vec2 rectPoint(const Corners& c, Vec2 uv) { return c[0] + (c[3] - c[0]) * uv.x + (c[1] - c[0]) * uv.y; }

Vec2 rectSize(const Corners& c) { return {glm::length(c[3] - c[0]), glm::length(c[1] - c[0])}; }

ImageFill fillOf(const Image& image) {
    return {image.type, image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount()};
}

std::vector<Vec2> fillTriangles(const ImageFill& fill) {
    if (fill.type != ImageType::Filled) return rectangle({0, 0}, {1, 1});
    const float a = clamp01(fill.amount);
    if (a <= 0.0f) return {};
    switch (fill.method) {
        case FillMethod::Horizontal:
            return fill.origin == 1 ? rectangle({1 - a, 0}, {1, 1}) : rectangle({0, 0}, {a, 1});
        case FillMethod::Vertical:
            return fill.origin == 1 ? rectangle({0, 1 - a}, {1, 1}) : rectangle({0, 0}, {1, a});
        default: break;
    }
    Sweep s = sweepOf(fill.method, fill.origin);
    // Clockwise sweeps run from the far end of the range back toward the start.
    float from = s.start, to = s.start + s.range * a;
    if (fill.clockwise) {
        // A quarter turn from 0 to 90 degrees with amount 0.25 runs from 90 down to 67.5.
        from = s.start + s.range;
        to = from - s.range * a;
    }
    // A full circle gets 64 steps and smaller sweeps their share: half of a Radial90 is 45
    // degrees, so 8 triangles.
    const int steps = std::max(1, static_cast<int>(std::ceil(64.0f * s.range * a / (2 * kPi))));
    std::vector<Vec2> out;
    out.reserve(static_cast<std::size_t>(steps) * 3);
    Vec2 previous = squareExit(s.centre, from);
    for (int i = 1; i <= steps; ++i) {
        const Vec2 next = squareExit(s.centre, from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
        out.insert(out.end(), {s.centre, previous, next});
        previous = next;
    }
    return out;
}

Corners placeTextBlock(const Corners& rect, Vec2 size, TextAnchor alignment) {
    const Vec2 r = rectSize(rect);
    const int a = static_cast<int>(alignment);
    // A value of 5 gives column 2 and row 1: against the right edge, halfway up.
    const int column = a % 3, row = a / 3;  // row 0: upper
    // The offset may be negative: a text 140 wide centred in 100 starts at -20 and overhangs both
    // sides equally.
    const float x = column == 0 ? 0.0f : column == 1 ? (r.x - size.x) * 0.5f : r.x - size.x;
    const float y = row == 0 ? r.y - size.y : row == 1 ? (r.y - size.y) * 0.5f : 0.0f;
    // A rectangle without width or height has no direction of its own, so the screen axes stand in
    // and nothing divides by zero.
    const Vec2 ex = r.x > 0 ? (rect[3] - rect[0]) / r.x : Vec2(1, 0);
    const Vec2 ey = r.y > 0 ? (rect[1] - rect[0]) / r.y : Vec2(0, 1);
    Vec2 origin = rect[0] + ex * x + ey * y;
    // Whole pixels keep linearly filtered glyphs sharp. Rotated or mirrored rectangles keep their
    // exact origin, since rounding gains nothing there.
    if (std::abs(ex.y) < 1e-4f && std::abs(ey.x) < 1e-4f && ex.x > 0 && ey.y > 0) origin = glm::round(origin);
    return {origin, origin + ey * size.y, origin + ex * size.x + ey * size.y, origin + ex * size.x};
}

}  // namespace mg
