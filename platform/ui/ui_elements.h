#pragma once
// The drawn graphics of every enabled root canvas, in draw order, with their frames: what the renderer draws
// and what pointer hits are tested against.
#include "platform/ui/ui_layout.h"

#include <vector>

namespace mg {

class GameObject;
class Graphic;
class World;

struct UiElement {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    UiFrame frame;
    float groupAlpha = 1.0f;      // product of the CanvasGroup alphas above
    bool blocksRaycasts = true;   // no CanvasGroup above lets hits through
    int sortingOrder = 0;         // of its root canvas
};

// Bottom first: root canvases in ascending sortingOrder (equal orders in hierarchy order), each canvas's objects
// in pre-order (a parent under its children, earlier siblings under later ones). Only active objects, enabled
// graphics and objects below no disabled canvas take part. Lays out what it visits.
std::vector<UiElement> collectUiElements(World& world);

// The objects whose graphics take a pointer hit at `screen`, top-most first: graphics with raycastTarget, not
// below a CanvasGroup with blocksRaycasts = false, whose rectangle contains the point.
std::vector<GameObject*> hitObjects(const std::vector<UiElement>& elements, Vec2 screen);

}  // namespace mg
