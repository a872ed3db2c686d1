/*
 * Lays out the UI from the top down: the screen size gives a root canvas its frame, and each
 * child's frame is worked out from its parent's. uiFrameOf follows the single path to one object,
 * while the sync functions recurse through whole subtrees; both go through childFrame, so they
 * agree. Asking for a frame is not read-only, since it may move the canvas object and syncs each
 * UiRect on the way.
 */
#include "platform/ui/ui_tree.h"

#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_roles.h"
#include "platform/ui/ui_system.h"

#include <vector>

namespace mg {

Vec2 uiScreenSize(const World& world) {
    if (const ScreenSystem* screen = findScreen(world))
        return Vec2(static_cast<float>(screen->width()), static_cast<float>(screen->height()));
    return kDefaultScreenSize;
}

void placeCanvasObject(GameObject& canvasObject, Vec2 screenSize, float scale) {
    const Vec3 centre(screenSize * 0.5f, 0.0f);
    // Each part is written only when it differs, so laying out an unchanged screen again leaves
    // the transform alone. A 1920 x 1080 screen gives a centre of (960, 540, 0).
    if (canvasObject.position() != centre) canvasObject.setPosition(centre);
    if (canvasObject.rotation() != identityRotation()) canvasObject.setRotation(identityRotation());
    const Vec3 scaled(scale, scale, 1.0f);
    if (canvasObject.localScale() != scaled) canvasObject.setLocalScale(scaled);
}

UiFrame rootCanvasFrame(Canvas& canvas, Vec2 screenSize) {
    const float scale = canvas.scaleFor(screenSize);
    placeCanvasObject(canvas.gameObject(), screenSize, scale);
    return scaledScreenFrame(screenSize, scale);
}

UiFrame childFrame(GameObject& child, const UiFrame& parent) {
    Vec2 size = parent.size;
    Vec2 pivot = parent.pivot;
    if (UiRect* rect = uiComponent<UiRect>(child)) {
        // Synced first, so that the layout and the local pose are read after the rect has seen
        // this parent.
        rect->syncTo(parent);
        size = layoutSize(parent.size, rect->layout());
        pivot = rect->layout().pivot;
    }
    const Pose& pose = child.localPose();
    return placeFrame(parent, size, pivot, Vec2(pose.position), angleAboutZ(pose.rotation), Vec2(pose.scale));
}

std::optional<UiFrame> uiFrameOf(GameObject& object) {
    Canvas* canvas = rootCanvasOf(object);
    if (!canvas) return std::nullopt;
    std::vector<GameObject*> path;
    // Collects the objects from this one up to, but not including, the canvas's own. For the
    // canvas object itself the path is empty and the root frame is returned.
    for (GameObject* o = &object; o != &canvas->gameObject(); o = o->parent()) path.push_back(o);
    UiFrame frame = rootCanvasFrame(*canvas, uiScreenSize(object.world()));
    // Walked in reverse because a frame can only be computed once its parent's is known.
    for (auto it = path.rbegin(); it != path.rend(); ++it) frame = childFrame(**it, frame);
    return frame;
}

void syncUiSubtree(GameObject& object, const UiFrame& frame) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = *object.child(i);
        syncUiSubtree(child, childFrame(child, frame));
    }
}

void syncCanvasTree(Canvas& canvas) {
    GameObject& object = canvas.gameObject();
    syncUiSubtree(object, rootCanvasFrame(canvas, uiScreenSize(object.world())));
}

void syncAllCanvases(World& world) {
    // A nested canvas is skipped here, as it is laid out with the subtree of its root.
    for (Canvas* canvas : world.findObjectsOfType<Canvas>(true))
        if (rootCanvasOf(canvas->gameObject()) == canvas) syncCanvasTree(*canvas);
}

}  // namespace mg
