#pragma once
// Walks of the UI layout over the object tree: from a root canvas (which covers the screen) down to each object.
// Objects below a canvas without a UiRect take their parent's rectangle, placed by their own transform.
#include "platform/ui/ui_layout.h"

#include <optional>

namespace mg {

class Canvas;
class GameObject;
class World;

inline constexpr Vec2 kDefaultScreenSize{1920.0f, 1080.0f};

// The size of the world's screen (screen.h), or the default when it has none.
Vec2 uiScreenSize(const World& world);
// The frame of a root canvas on a screen of this size, scaled by the canvas (its object placed to match).
UiFrame rootCanvasFrame(Canvas& canvas, Vec2 screenSize);
// The frame of `object`, laying out the path from its root canvas; none when it is not below a canvas.
std::optional<UiFrame> uiFrameOf(GameObject& object);
// The frame of `child` inside `parent`'s frame (lays out the child's UiRect).
UiFrame childFrame(GameObject& child, const UiFrame& parent);
// Lays out everything below `object` (inactive objects too), given `object`'s frame.
void syncUiSubtree(GameObject& object, const UiFrame& frame);
void syncCanvasTree(Canvas& canvas);
// Every root canvas of the world, active or not.
void syncAllCanvases(World& world);
// Puts a root canvas's object at the screen's centre, unrotated and scaled by `scale`, so that world positions below
// it are screen pixels.
void placeCanvasObject(GameObject& canvasObject, Vec2 screenSize, float scale = 1.0f);

}  // namespace mg
