#pragma once
// The pure 2D maths of UI layout. Screen space is in pixels, origin at the bottom-left corner, +x right, +y up.
// Every UI element has a rectangle in its own frame (its pivot at the origin) and an affine transform from that
// frame to the screen; a child's frame is its parent's frame moved by the child's local position, rotated about
// z and scaled, exactly as the object transforms nest.
#include "platform/core/field_type.h"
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
// The same for a canvas drawn at `scale` screen pixels per canvas unit: its rectangle is the screen divided by the
// scale, centred on the screen.
UiFrame scaledScreenFrame(Vec2 screenSize, float scale);
// Screen pixels per unit of the frame along its x axis (its scale, rotation left out).
float frameScale(const UiFrame& frame);

// How a root canvas sizes its layout to the screen.
enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
MG_ENUM_NAMES(CanvasScaleMode,
              {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
              {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize});
// With ScaleWithScreenSize: match the reference's width, its height or a blend of the two (matchWidthOrHeight 0 ..
// 1, blended in log space); Expand takes the smaller of the two scales, so the whole reference rectangle is always
// on screen; Shrink the larger, so the reference covers the screen.
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
MG_ENUM_NAMES(ScreenMatchMode,
              {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight}, {"Expand", ScreenMatchMode::Expand},
              {"Shrink", ScreenMatchMode::Shrink});

struct CanvasScaling {
    CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920.0f, 1080.0f};
    ScreenMatchMode match = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize
};

// Screen pixels per canvas unit on a screen of `screenSize`. Values that make no sense (a reference or factor that
// is not positive and finite) give 1.
float canvasScale(const CanvasScaling& scaling, Vec2 screenSize);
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
