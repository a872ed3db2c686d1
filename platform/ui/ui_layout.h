#pragma once
// The pure 2D maths of UI layout. Screen space is in pixels, origin at the bottom-left corner, +x right, +y up.
// Every UI element has a rectangle in its own frame (its pivot at the origin) and an affine transform from that
// frame to the screen; a child's frame is its parent's frame moved by the child's local position, rotated about
// z and scaled, exactly as the object transforms nest.
#include "platform/math/types.h"

#include <glm/mat3x3.hpp>

#include <array>
#include <optional>

namespace mg {

// The authored part of an element's placement inside its parent's rectangle.
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent's rectangle
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};      // 0..1 of the element's own rectangle
    Vec2 sizeDelta{100.0f, 100.0f};
};

struct UiFrame {
    glm::mat3 toScreen{1.0f};
    Vec2 size{0.0f, 0.0f};
    Vec2 pivot{0.5f, 0.5f};

    Vec2 localMin() const { return -pivot * size; }
    Vec2 localMax() const { return (Vec2(1.0f) - pivot) * size; }
};

struct ScreenBounds {
    Vec2 min{0.0f, 0.0f};
    Vec2 max{0.0f, 0.0f};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
};

// The frame of a canvas that covers the screen: pivot at the centre.
UiFrame screenFrame(Vec2 screenSize);
// Size of an element: the anchored span of the parent plus sizeDelta.
Vec2 layoutSize(Vec2 parentSize, const RectLayout& layout);
// Where the element's pivot sits, in the parent's frame, when its anchoredPosition is zero.
Vec2 anchorReference(const UiFrame& parent, const RectLayout& layout);
UiFrame placeFrame(const UiFrame& parent, Vec2 size, Vec2 pivot, Vec2 localPosition, float angleDegrees, Vec2 scale);

Vec2 toScreen(const UiFrame& frame, Vec2 local);
// None when the frame is degenerate (a zero scale flattens it).
std::optional<Vec2> toLocal(const UiFrame& frame, Vec2 screen);
// Inclusive of the edges.
bool containsScreenPoint(const UiFrame& frame, Vec2 screen);
// Bottom-left, top-left, top-right, bottom-right (before rotation).
std::array<Vec2, 4> screenCorners(const UiFrame& frame);
ScreenBounds screenBounds(const UiFrame& frame);
Vec2 screenPivot(const UiFrame& frame);

// The rotation of `rotation` about z, in degrees (counter-clockwise on screen).
float angleAboutZ(const Quat& rotation);

}  // namespace mg
