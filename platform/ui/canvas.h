#pragma once
// Canvas: the root of a tree of UI objects, laid out over the whole screen. Its enabled flag is its own, apart from
// its object's active flag: a disabled canvas draws nothing and takes no pointer hits, while its objects stay
// active (their components keep running). Root canvases draw in ascending sortingOrder, equal orders in hierarchy
// order; a canvas below another canvas is laid out and drawn as part of it (its sortingOrder is not used), but
// disabling it still hides its subtree.
//
// CanvasGroup: switches a subtree at once. Alphas multiply down the tree; interactable = false anywhere above
// makes selectables (buttons, dropdowns, sliders) inert; blocksRaycasts = false anywhere above lets pointer hits
// pass through the subtree to what lies below.
#include "platform/core/component.h"
#include "platform/ui/ui_layout.h"

namespace mg {

// Into 0..1; NaN and -0 give 0.
float clampUnit(float value);

class Canvas : public Component {
public:
    static void reflect(ClassBuilder<Canvas>& c);

    // Screen pixels per canvas unit on a screen of this size (a root canvas's; a nested one follows its root).
    float scaleFor(Vec2 screenSize) const { return canvasScale(scaling(), screenSize); }
    CanvasScaling scaling() const;

    int sortingOrder = 0;
    // A root canvas lays its objects out at the reference resolution and is drawn scaled to the screen, so the
    // layouts authored for 1920×1080 fit any screen. The defaults keep the whole reference rectangle on screen.
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920.0f, 1080.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.0f;  // 0 matches the width, 1 the height (MatchWidthOrHeight)
    float scaleFactor = 1.0f;         // ConstantPixelSize

    void onCreated() override;
};

class CanvasGroup : public Component {
public:
    static void reflect(ClassBuilder<CanvasGroup>& c);

    float alpha() const { return clampUnit(alpha_); }
    void setAlpha(float alpha);  // clamped to 0..1; NaN is refused

    bool interactable = true;
    bool blocksRaycasts = true;

private:
    float alpha_ = 1.0f;
};

// The outermost canvas above `object` (itself included), or null when it is not part of a UI tree.
Canvas* rootCanvasOf(const GameObject& object);
// Every canvas from `object` up is enabled.
bool canvasesEnabled(const GameObject& object);
// No enabled CanvasGroup from `object` up has blocksRaycasts = false.
bool groupsBlockRaycasts(const GameObject& object);
// No enabled CanvasGroup from `object` up has interactable = false.
bool groupsAllowInteraction(const GameObject& object);
// Product of the alphas of the enabled CanvasGroups from `object` up.
float groupAlpha(const GameObject& object);

}  // namespace mg
