/*
 * Answers what the canvases and groups above a UI object mean for it: which canvas is its root,
 * whether it is hidden, hit by pointers or interactable, and how opaque it is. Each query walks
 * the parent chain from the object itself upwards and keeps no cached result, so a changed flag or
 * a moved object counts at the next call. A root canvas also starts the first layout of its tree
 * when it is created.
 */
#include "platform/ui/canvas.h"

#include "platform/core/world.h"
#include "platform/ui/ui_roles.h"
#include "platform/ui/ui_tree.h"

#include <cmath>

namespace mg {

void Canvas::reflect(ClassBuilder<Canvas>& c) {
    c.field("sortingOrder", &Canvas::sortingOrder)
        .field("uiScaleMode", &Canvas::uiScaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("screenMatchMode", &Canvas::screenMatchMode)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor);
}

CanvasScaling Canvas::scaling() const {
    return {uiScaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight, scaleFactor};
}

// The whole tree is laid out once when the canvas comes alive, before the components below it are created, so that
// they already read their screen positions from their transforms.
void Canvas::onCreated() {
    // For a nested canvas rootCanvasOf returns the outer one, so the layout is started from the
    // root alone.
    if (rootCanvasOf(gameObject()) == this) syncCanvasTree(*this);
}

void CanvasGroup::reflect(ClassBuilder<CanvasGroup>& c) {
    // The scene writes alpha_ directly, bypassing setAlpha, which is why alpha() clamps again on
    // reading.
    c.field("alpha", &CanvasGroup::alpha_)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void CanvasGroup::setAlpha(float alpha) {
    // clampUnit would turn NaN into 0 and make the group fully transparent, so NaN has to be
    // caught before it.
    if (std::isnan(alpha)) {
        log().error(describe() + ": alpha NaN refused; it stays " + std::to_string(alpha_));
        return;
    }
    alpha_ = clampUnit(alpha);
}

// Both comparisons are false for NaN, and the second is false for -0 too, so both end at the
// literal 0.
float clampUnit(float value) { return value > 1.0f ? 1.0f : (value > 0.0f ? value : 0.0f); }

namespace {
// Whether `test` holds for an enabled group on `object`; every such group is passed until one does.
template <class F>
bool anyGroup(const GameObject& object, F&& test) {
    for (const auto& c : object.components())
        if (CanvasGroup* g = uiCast<CanvasGroup>(*c); g && g->enabled() && !g->isDestroyRequested() && test(*g)) return true;
    return false;
}
}  // namespace

Canvas* rootCanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    // The walk does not stop at the first canvas: each one found higher up replaces the last,
    // which leaves the outermost.
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = uiComponent<Canvas>(*o)) found = c;
    return found;
}

// A canvas already marked for destruction no longer hides anything, and an object with no canvas
// above it counts as enabled.
bool canvasesEnabled(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (Canvas* canvas = uiCast<Canvas>(*c); canvas && !canvas->isDestroyRequested() && !canvas->enabled()) return false;
    return true;
}

bool groupsBlockRaycasts(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (anyGroup(*o, [](const CanvasGroup& g) { return !g.blocksRaycasts; })) return false;
    return true;
}

bool groupsAllowInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (anyGroup(*o, [](const CanvasGroup& g) { return !g.interactable; })) return false;
    return true;
}

float groupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // The callback returns false so that anyGroup goes through every enabled group instead of
    // stopping: alphas of 0.5 on the object and 0.5 on its parent give 0.25.
    for (const GameObject* o = &object; o; o = o->parent())
        anyGroup(*o, [&](const CanvasGroup& g) {
            alpha *= g.alpha();
            return false;
        });
    return alpha;
}

}  // namespace mg
