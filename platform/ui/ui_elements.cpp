/*
 * Flattens the UI hierarchy into a bottom-to-top list of graphics and tests points against that
 * list. A first walk finds the root canvases, which are sorted; collect() then descends from each,
 * computing child frames and passing group settings down. hitObjects() reads the finished list
 * backwards, so drawing and hit testing share one order. The list holds plain pointers and copied
 * frames, so it describes only the moment it was collected.
 */
#include "platform/ui/ui_elements.h"

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_roles.h"
#include "platform/ui/ui_tree.h"

#include <algorithm>

namespace mg {

namespace {

// Passed by value down the recursion, so a group affects its own object and descendants but never
// its siblings.
struct Inherited {
    float alpha = 1.0f;
    bool blocks = true;
    int sortingOrder = 0;
};

void collect(GameObject& object, const UiFrame& frame, Inherited inherited, std::vector<UiElement>& out) {
    const auto& components = object.components();
    // Groups are applied in a pass of their own, so a graphic listed before the CanvasGroup on the
    // same object still gets its alpha. A disabled canvas returns before anything is added, which
    // drops the whole subtree.
    for (const auto& c : components) {
        if (c->isDestroyRequested()) continue;
        if (auto* canvas = uiCast<Canvas>(*c); canvas && !canvas->enabled()) return;
        if (auto* group = uiCast<CanvasGroup>(*c); group && group->enabled()) {
            // Nested alphas multiply: 0.5 inside 0.5 gives 0.25.
            inherited.alpha *= group->alpha();
            inherited.blocks = inherited.blocks && group->blocksRaycasts;
        }
    }
    for (const auto& c : components)
        if (auto* graphic = uiCast<Graphic>(*c); graphic && graphic->isActiveAndEnabled() && !graphic->isDestroyRequested())
            out.push_back({&object, graphic, frame, inherited.alpha, inherited.blocks, inherited.sortingOrder});
    // Children follow their parent's graphics and so lie above them. A nested canvas keeps the
    // root's sortingOrder; its own is not read.
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = *object.child(i);
        if (child.activeInHierarchy()) collect(child, childFrame(child, frame), inherited, out);
    }
}

}  // namespace

std::vector<UiElement> collectUiElements(World& world) {
    // The first canvas met on the way down is a root canvas; below it there is nothing more to look for.
    std::vector<Canvas*> roots;
    world.visit([&](GameObject& o) {
        if (!o.activeInHierarchy()) return false;
        for (const auto& c : o.components())
            if (auto* canvas = uiCast<Canvas>(*c); canvas && !canvas->isDestroyRequested()) {
                // A disabled canvas ends the search as well, so an enabled one beneath it does not
                // become a root.
                if (canvas->enabled()) roots.push_back(canvas);
                return false;
            }
        return true;
    });
    // The sort must be stable, because equal orders are to stay in the order of the walk.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const Vec2 screen = uiScreenSize(world);
    std::vector<UiElement> out;
    for (Canvas* canvas : roots) {
        Inherited inherited;
        inherited.sortingOrder = canvas->sortingOrder;
        collect(canvas->gameObject(), rootCanvasFrame(*canvas, screen), inherited, out);
    }
    return out;
}

std::vector<GameObject*> hitObjects(const std::vector<UiElement>& elements, Vec2 screen) {
    std::vector<GameObject*> hits;
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
        if (!containsScreenPoint(it->frame, screen)) continue;
        // An object with several graphics is listed once, at the place of its top-most hit.
        if (std::find(hits.begin(), hits.end(), it->object) == hits.end()) hits.push_back(it->object);
    }
    return hits;
}

}  // namespace mg
