/*
 * Does the geometry of UI rectangles. A frame holds a size, a pivot and a matrix from local units
 * to screen pixels; the local origin lies at the pivot. Root frames are made from the screen size
 * and a canvas scale, and child frames by multiplying a local transform onto the parent's matrix.
 * Hit tests go the other way, through the inverse, and treat a frame that cannot be inverted as
 * not hit. The functions share no state.
 */
#include "platform/ui/ui_layout.h"

#include "platform/math/mathf.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace mg {

UiFrame screenFrame(Vec2 screenSize) {
    UiFrame f;
    f.size = screenSize;
    f.pivot = Vec2(0.5f);
    f.toScreen[2] = glm::vec3(screenSize * 0.5f, 1.0f);
    return f;
}

// Size shrinks by the factor the matrix enlarges by, so the frame still covers the screen:
// 1920x1080 at scale 2 is 960x540 units. The scale must not be zero; canvasScale() falls back to 1
// for unusable input.
UiFrame scaledScreenFrame(Vec2 screenSize, float scale) {
    UiFrame f;
    f.size = screenSize / scale;
    f.pivot = Vec2(0.5f);
    f.toScreen = glm::mat3(1.0f);
    f.toScreen[0] = glm::vec3(scale, 0.0f, 0.0f);
    f.toScreen[1] = glm::vec3(0.0f, scale, 0.0f);
    f.toScreen[2] = glm::vec3(screenSize * 0.5f, 1.0f);
    return f;
}

// Measures the x axis only; rotation does not change the length, but a different y scale goes
// unnoticed.
float frameScale(const UiFrame& frame) { return glm::length(Vec2(frame.toScreen[0])); }

float canvasScale(const CanvasScaling& scaling, Vec2 screenSize) {
    // Zero, negative, infinite and NaN values are all rejected, which keeps the divisions and
    // logarithms below defined.
    const auto usable = [](float v) { return v > 0.0f && std::isfinite(v); };
    if (!usable(screenSize.x) || !usable(screenSize.y)) return 1.0f;
    if (scaling.mode == CanvasScaleMode::ConstantPixelSize) return usable(scaling.scaleFactor) ? scaling.scaleFactor : 1.0f;
    const Vec2 ref = scaling.referenceResolution;
    if (!usable(ref.x) || !usable(ref.y)) return 1.0f;
    const float byWidth = screenSize.x / ref.x;
    const float byHeight = screenSize.y / ref.y;
    switch (scaling.match) {
        // For a 1600x900 screen and an 800x600 reference the ratios are 2 and 1.5. Expand takes
        // 1.5, so the whole reference fits; Shrink takes 2, so the canvas is never larger than the
        // reference.
        case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // std::clamp would pass NaN on, so a non-finite match counts as 0, meaning width alone.
    const float t = std::isfinite(scaling.matchWidthOrHeight) ? std::clamp(scaling.matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    // Blending logarithms treats doubling and halving as equal opposites: ratios 2 and 0.5 at t =
    // 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(std::log2(byWidth) * (1.0f - t) + std::log2(byHeight) * t);
}

// sizeDelta is added to the anchored span: full stretch in a 200 wide parent with -20 gives 180.
// With equal anchors it is the size itself.
Vec2 layoutSize(Vec2 parentSize, const RectLayout& layout) {
    return (layout.anchorMax - layout.anchorMin) * parentSize + layout.sizeDelta;
}

// The pivot picks a point between the two anchors. With localMin -100, width 200, anchors 0.25 and
// 0.75 and pivot 0.5, the anchors lie at -50 and 50 and the result is 0.
Vec2 anchorReference(const UiFrame& parent, const RectLayout& layout) {
    const Vec2 anchorLow = parent.localMin() + layout.anchorMin * parent.size;
    const Vec2 anchorHigh = parent.localMin() + layout.anchorMax * parent.size;
    return anchorLow + (anchorHigh - anchorLow) * layout.pivot;
}

UiFrame placeFrame(const UiFrame& parent, Vec2 size, Vec2 pivot, Vec2 localPosition, float angleDegrees, Vec2 scale) {
    const float radians = angleDegrees * kDegToRad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    glm::mat3 local(1.0f);
    // The columns scale first, then rotate, then move. Scale lives only in the matrix; size stays
    // unscaled, so it is not applied twice.
    local[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    local[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    local[2] = glm::vec3(localPosition, 1.0f);
    UiFrame f;
    // The parent must stand on the left, since local coordinates are first brought into the
    // parent's space.
    f.toScreen = parent.toScreen * local;
    f.size = size;
    f.pivot = pivot;
    return f;
}

Vec2 toScreen(const UiFrame& frame, Vec2 local) { return Vec2(frame.toScreen * glm::vec3(local, 1.0f)); }

std::optional<Vec2> toLocal(const UiFrame& frame, Vec2 screen) {
    const glm::mat3& m = frame.toScreen;
    const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    // Written as a negation so that a NaN determinant is refused too. A zero scale on either axis
    // also ends here.
    if (!(std::fabs(det) > 1e-12f)) return std::nullopt;
    return Vec2(glm::inverse(m) * glm::vec3(screen, 1.0f));
}

bool containsScreenPoint(const UiFrame& frame, Vec2 screen) {
    const auto local = toLocal(frame, screen);
    if (!local) return false;
    const Vec2 lo = frame.localMin();
    const Vec2 hi = frame.localMax();
    // A negative size (sizeDelta below the anchored span) still covers the span between its corners.
    return local->x >= std::min(lo.x, hi.x) && local->x <= std::max(lo.x, hi.x) && local->y >= std::min(lo.y, hi.y) &&
           local->y <= std::max(lo.y, hi.y);
}

std::array<Vec2, 4> screenCorners(const UiFrame& frame) {
    const Vec2 lo = frame.localMin();
    const Vec2 hi = frame.localMax();
    // The corners run around the outline, so neighbours in the array share an edge.
    return {toScreen(frame, lo), toScreen(frame, Vec2(lo.x, hi.y)), toScreen(frame, hi), toScreen(frame, Vec2(hi.x, lo.y))};
}

ScreenBounds screenBounds(const UiFrame& frame) {
    const auto corners = screenCorners(frame);
    // Starts from a real corner, as a zero box would wrongly pull the origin into the bounds. For
    // a rotated frame the result is larger than the rectangle itself.
    ScreenBounds b{corners[0], corners[0]};
    for (const Vec2& c : corners) {
        b.min = glm::min(b.min, c);
        b.max = glm::max(b.max, c);
    }
    return b;
}

Vec2 screenPivot(const UiFrame& frame) { return toScreen(frame, Vec2(0.0f)); }

// Follows where the x axis ends up and measures its direction in the xy plane, giving degrees from
// -180 to 180; a quarter turn about z sends it to (0, 1, 0), hence 90.
float angleAboutZ(const Quat& rotation) {
    const Vec3 x = rotation * Vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x) * kRadToDeg;
}

}  // namespace mg
