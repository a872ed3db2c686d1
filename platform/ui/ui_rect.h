#pragma once
// UiRect: the rectangle of a UI object inside its parent's rectangle, anchored to a part of the parent
// (anchorMin..anchorMax, 0..1 of the parent), sized by that span plus sizeDelta, with its pivot placed
// anchoredPosition away from the anchors. The object's transform and its UiRect describe the same place: the
// layout writes the transform's local position from anchoredPosition, and when game code moves or re-parents
// the object through its transform, the next layout takes anchoredPosition from the transform instead. So a UI
// object's world position is its pivot's screen position (the root canvas is placed at the screen's centre),
// its local rotation about z turns it on screen and its local scale scales it.
//
// The layout runs when the canvas is created, when a UiRect is created or changed through its setters, when the
// screen size changes, on every read of a screen position, and before every pointer hit test.
#include "platform/core/component.h"
#include "platform/ui/ui_layout.h"

#include <optional>

namespace mg {

class UiRect : public Component {
public:
    static void reflect(ClassBuilder<UiRect>& c);

    RectLayout layout() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_}; }
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // Setters keep anchoredPosition: the rectangle moves with its anchors.
    void setAnchors(Vec2 anchorMin, Vec2 anchorMax);
    void setAnchorMin(Vec2 anchorMin) { setAnchors(anchorMin, anchorMax_); }
    void setAnchorMax(Vec2 anchorMax) { setAnchors(anchorMin_, anchorMax); }
    void setPivot(Vec2 pivot);
    void setSizeDelta(Vec2 sizeDelta);

    Vec2 anchoredPosition();  // takes in a move of the transform made since the last layout
    void setAnchoredPosition(Vec2 position);
    // The object's local rotation about z, in degrees (counter-clockwise); it lives on the transform.
    float rotation() const;
    void setRotation(float degrees);

    // Placement on the screen, none while the object is not below a canvas.
    std::optional<UiFrame> frame();
    std::optional<ScreenBounds> screenRect();  // bounds of the (possibly rotated) rectangle
    std::optional<Vec2> screenPosition();      // the pivot
    // Moves the object so that its pivot is at `screen`; logs and does nothing when it is not below a canvas.
    void setScreenPosition(Vec2 screen);
    bool containsScreenPoint(Vec2 screen);
    Vec2 size();  // width and height in its own units (zero when not below a canvas)

    void onCreated() override;

    // One step of the layout walk, given the parent's frame (see the header comment).
    void syncTo(const UiFrame& parent);

private:
    void absorbTransformMove();
    void relayout(bool subtree);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 anchoredPosition_{0.0f, 0.0f};
    bool synced_ = false;
    Vec2 syncedLocal_{0.0f, 0.0f};
    ObjectRef syncedParent_;
};

}  // namespace mg
