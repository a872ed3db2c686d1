/*
 * Turns pointer steps and queued direct input into handler calls on UI objects. Once per frame
 * afterUpdate brings the layout up to the current screen size, applies the device steps, then the
 * queue; both end in pressPointer, movePointer and releasePointer, which work on one Pointer
 * record. That record carries the pressed, dragged and hovered objects from one step to the next.
 * Objects are held as ObjectRef and looked up again between calls, because a handler may destroy
 * them.
 */
#include "platform/ui/ui_system.h"

#include "platform/core/screen.h"
#include "platform/math/mathf.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_elements.h"

#include <cmath>
#include <unordered_map>

namespace mg {

UiSystem& installUi(World& world) {
    // A second call returns the same system, so pointer state and settings survive it.
    if (UiSystem* existing = world.system<UiSystem>()) return *existing;
    return world.addSystem<UiSystem>(world);
}

Vec2 UiSystem::screenSize() const { return uiScreenSize(world_); }

void UiSystem::setScreenSize(Vec2 size) {
    const Vec2 now = screenSize();
    // Written as negated comparisons so that NaN fails too. 0.5 is the smallest value that lround
    // turns into 1, so an accepted size never becomes zero pixels.
    if (!(size.x >= 0.5f) || !(size.y >= 0.5f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        world_.log().error(fmt::format("UI screen size {}x{} refused; it stays {}x{}", size.x, size.y, now.x, now.y));
        return;
    }
    ScreenSystem& screen = screenOf(world_);
    screen.setSize(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
    // Recording the revision here keeps followScreen from repeating the layout for this same
    // change.
    laidOutRevision_ = screen.sizeRevision();
    syncAllCanvases(world_);
}

// Costs one comparison while the size is unchanged. It runs at the start of the frame and again
// before input, so a resize made during the update is laid out before any hit test.
void UiSystem::followScreen() {
    const ScreenSystem* screen = findScreen(world_);
    if (!screen || screen->sizeRevision() == laidOutRevision_) return;
    laidOutRevision_ = screen->sizeRevision();
    syncAllCanvases(world_);
}

void UiSystem::beginFrame() { followScreen(); }

void UiSystem::setDragThreshold(float pixels) {
    if (!(pixels >= 0.0f) || !std::isfinite(pixels)) {
        world_.log().error(fmt::format("drag threshold {} refused; it stays {}", pixels, dragThreshold_));
        return;
    }
    dragThreshold_ = pixels;
}

// ---------------------------------------------------------------- direct input

void UiSystem::press(GameObject& target) {
    Queued q;
    q.kind = Queued::Press;
    // Held as a reference until afterUpdate; if the object is destroyed before then, applyQueued
    // finds null and only warns.
    q.target.reset(&target);
    queue_.push_back(q);
}

void UiSystem::tapAt(Vec2 screen) {
    Queued q;
    q.kind = Queued::Tap;
    q.from = q.to = screen;
    queue_.push_back(q);
}

void UiSystem::dragFromTo(Vec2 from, Vec2 to, int steps) {
    Queued q;
    q.kind = Queued::Drag;
    q.from = from;
    q.to = to;
    // At least one move is needed, or the pointer would never leave the press position and no drag
    // could begin.
    q.steps = steps < 1 ? 1 : steps;
    queue_.push_back(q);
}

// Checks run in a fixed order and the first failure is the one reported. applyQueued asks again
// when the press is applied, so the answer can differ from the one at the time of queuing.
std::string UiSystem::pressProblem(GameObject& target) const {
    if (!target.activeInHierarchy()) return "it is inactive";
    if (!rootCanvasOf(target)) return "it is not below a canvas";
    if (!canvasesEnabled(target)) return "its canvas is disabled";
    if (!groupsBlockRaycasts(target)) return "a CanvasGroup above it lets pointer hits through";
    return {};
}

void UiSystem::applyQueued(const Queued& q) {
    // A fresh record for each queued input, kept out of pointers_, so it cannot disturb a held
    // mouse or finger and pointer() does not report it. Being marked as touch makes the release
    // clear its hover.
    Pointer p;
    p.event.pointerId = kDirectPointer;
    p.touch = true;
    switch (q.kind) {
        case Queued::Press: {
            GameObject* target = q.target.get();
            if (!target) {
                world_.log().warning("press: the object to press is gone");
                return;
            }
            if (const std::string problem = pressProblem(*target); !problem.empty()) {
                world_.log().warning("press: " + target->path() + " not pressed: " + problem);
                return;
            }
            // These lookups only choose a log message; the press is sent in either case.
            GameObject* clickable = handlerInParents<PointerClickHandler>(target);
            if (clickable) {
                if (auto* s = clickable->getComponent<Selectable>(); s && !s->isInteractable())
                    world_.log().info("press: " + clickable->path() + " is not interactable; the click does nothing");
            } else if (!handlerInParents<PointerDownHandler>(target)) {
                world_.log().info("press: nothing on " + target->path() + " or above it takes a press");
            }
            const auto frame = uiFrameOf(*target);
            // The event position is the rectangle's centre, not its pivot: size (100, 40) with
            // pivot (0, 0) gives the local point (50, 20).
            const Vec2 at = frame ? toScreen(*frame, (frame->localMin() + frame->localMax()) * 0.5f) : Vec2(0.0f);
            // Passing the target as the forced hit skips the raycast for both the press and the
            // release.
            pressPointer(p, at, target);
            releasePointer(p, at, target);
            return;
        }
        case Queued::Tap:
            pressPointer(p, q.from);
            releasePointer(p, q.to);
            return;
        case Queued::Drag:
            pressPointer(p, q.from);
            // From (0, 0) to (100, 0) in 5 steps the moves land at x = 20, 40, 60, 80 and 100;
            // with a threshold of 10 the drag begins on the first.
            for (int i = 1; i <= q.steps; ++i)
                movePointer(p, q.from + (q.to - q.from) * (static_cast<float>(i) / static_cast<float>(q.steps)));
            releasePointer(p, q.to);
            return;
    }
}

// ---------------------------------------------------------------- frame

void UiSystem::afterUpdate() {
    followScreen();
    world_.guarded("UI input", [&] {
        for (const PointerStep& step : pointerSteps(world_.input())) apply(step);
        std::vector<Queued> queued;
        // The queue is emptied before it is applied, so input queued by a handler waits for the
        // next afterUpdate and cannot disturb this loop.
        queued.swap(queue_);
        for (const Queued& q : queued) applyQueued(q);
    });
}

// Held pointers are dropped without a release, exit or end of drag being sent. Queued input stays
// queued.
void UiSystem::onSceneChanged() {
    pointers_.clear();
    selected_.reset();
}

void UiSystem::apply(const PointerStep& step) {
    // The first step of an unknown pointer creates its record.
    Pointer& p = pointers_[step.pointerId];
    p.event.pointerId = step.pointerId;
    p.touch = step.touch;
    switch (step.action) {
        case PointerAction::Press: pressPointer(p, step.position); break;
        case PointerAction::Move: movePointer(p, step.position); break;
        case PointerAction::Release:
            // A touch that began and ended between two frames is a tap.
            if (!p.down && p.touch) pressPointer(p, step.position);
            releasePointer(p, step.position);
            // A finger's record ends with its release. The mouse's stays, so its position and
            // hovered object carry over to the next move.
            if (p.touch) pointers_.erase(step.pointerId);
            break;
    }
}

// ---------------------------------------------------------------- pointer events

void UiSystem::pressPointer(Pointer& p, Vec2 at, GameObject* forcedHit) {
    // A press while already down first ends the earlier press at its last known position, so
    // handlers get their release.
    if (p.down) releasePointer(p, p.event.position);
    PointerEvent& e = p.event;
    e.position = at;
    e.delta = Vec2(0.0f);
    e.pressPosition = at;
    e.dragging = false;
    e.eligibleForClick = true;
    GameObject* hit = forcedHit ? forcedHit : raycast(at);
    e.currentRaycast.reset(hit);
    // Hover and selection are settled before the press is sent, so onPointerDown runs after any
    // enter, exit and deselection.
    updateHover(e, hit);
    deselectIfChanged(hit);
    GameObject* pressTarget =
        sendUpwards<PointerDownHandler>(hit, "onPointerDown", [&](PointerDownHandler& h) { h.onPointerDown(e); });
    // An object that handles clicks but not presses must still be remembered here, or the release
    // would find nothing to click.
    if (!pressTarget) pressTarget = handlerInParents<PointerClickHandler>(hit);
    e.pointerPress.reset(pressTarget);
    e.rawPointerPress.reset(hit);
    // The drag handler is fixed at the press, so the drag goes on after the pointer has left the
    // object.
    e.pointerDrag.reset(handlerInParents<DragHandler>(hit));
    p.down = true;
}

void UiSystem::movePointer(Pointer& p, Vec2 at) {
    PointerEvent& e = p.event;
    // Taken before position is overwritten. A step without movement ends here and sends no onDrag.
    e.delta = at - e.position;
    if (e.delta == Vec2(0.0f)) return;
    e.position = at;
    GameObject* hit = raycast(at);
    e.currentRaycast.reset(hit);
    updateHover(e, hit);
    if (!p.down) return;
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    // Measured from the press and not from the last step: with a threshold of 10, three moves of 4
    // pixels along one line begin the drag on the third, at 12. dragging is still false while
    // onBeginDrag runs.
    if (!e.dragging && glm::length(at - e.pressPosition) >= dragThreshold_) {
        sendTo<BeginDragHandler>(*drag, "onBeginDrag", [&](BeginDragHandler& h) { h.onBeginDrag(e); });
        e.dragging = true;
    }
    if (!e.dragging) return;
    // Dragging something else than what took the press cancels the press: it gets its release now, no click.
    GameObject* pressed = e.pointerPress.get();
    // When one object takes both press and drag it stays pressed, and a release over it still
    // clicks.
    if (pressed != drag) {
        if (pressed) sendTo<PointerUpHandler>(*pressed, "onPointerUp", [&](PointerUpHandler& h) { h.onPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress.reset();
        e.rawPointerPress.reset();
    }
    // Looked up again because onBeginDrag or onPointerUp may have destroyed the object.
    if (GameObject* still = e.pointerDrag.get())
        sendTo<DragHandler>(*still, "onDrag", [&](DragHandler& h) { h.onDrag(e); });
}

// Sends the release first, then a click or a drop, then the end of drag. Does nothing when the
// pointer is not down, such as for a mouse release whose press was never seen.
void UiSystem::releasePointer(Pointer& p, Vec2 at, GameObject* forcedHit) {
    if (!p.down) return;
    PointerEvent& e = p.event;
    e.delta = at - e.position;
    e.position = at;
    GameObject* hit = forcedHit ? forcedHit : raycast(at);
    e.currentRaycast.reset(hit);
    GameObject* pressed = e.pointerPress.get();
    if (pressed) sendTo<PointerUpHandler>(*pressed, "onPointerUp", [&](PointerUpHandler& h) { h.onPointerUp(e); });
    // The click needs the handler under the pointer now to be the object that took the press. A
    // drop is tried only when no click is due.
    GameObject* clickTarget = handlerInParents<PointerClickHandler>(hit);
    if (pressed && pressed == clickTarget && e.eligibleForClick)
        sendTo<PointerClickHandler>(*pressed, "onPointerClick", [&](PointerClickHandler& h) { h.onPointerClick(e); });
    else if (e.dragging && e.pointerDrag)
        sendUpwards<DropHandler>(hit, "onDrop", [&](DropHandler& h) { h.onDrop(e); });
    if (e.dragging)
        if (GameObject* drag = e.pointerDrag.get())
            sendTo<EndDragHandler>(*drag, "onEndDrag", [&](EndDragHandler& h) { h.onEndDrag(e); });
    // Cleared after the handlers have run, so they can still read from the event what was pressed
    // and dragged.
    e.pointerPress.reset();
    e.rawPointerPress.reset();
    e.pointerDrag.reset();
    e.dragging = false;
    e.eligibleForClick = false;
    p.down = false;
    // A finger leaves the screen; the mouse stays where it is.
    if (p.touch) updateHover(e, nullptr);
}

// Objects above both the old and the new one get neither exit nor enter. Going from Panel/A/Label
// to Panel/B sends exit to Label and A, then enter to B, while Panel hears nothing. When either
// side is null there is no common ancestor, and the whole chain up to the root is told.
void UiSystem::updateHover(PointerEvent& e, GameObject* over) {
    GameObject* old = e.pointerEnter.get();
    if (old == over) return;
    GameObject* common = nullptr;
    if (old && over)
        for (GameObject* a = old; a && !common; a = a->parent())
            if (over->isChildOf(*a)) common = a;
    // Both chains are collected before any handler runs, since a handler may destroy or re-parent
    // objects along them.
    std::vector<ObjectRef> leaving, entering;
    for (GameObject* t = old; t && t != common; t = t->parent()) leaving.emplace_back(t);
    for (GameObject* t = over; t && t != common; t = t->parent()) entering.emplace_back(t);
    for (const ObjectRef& r : leaving)
        if (GameObject* t = r.get()) sendTo<PointerExitHandler>(*t, "onPointerExit", [&](PointerExitHandler& h) { h.onPointerExit(e); });
    // Changed between the two loops: exit handlers still see the old object in the event, enter
    // handlers the new one.
    e.pointerEnter.reset(over);
    for (const ObjectRef& r : entering)
        if (GameObject* t = r.get()) sendTo<PointerEnterHandler>(*t, "onPointerEnter", [&](PointerEnterHandler& h) { h.onPointerEnter(e); });
}

// The selection survives only a press on the selected object or on something below it whose
// nearest Selectable is that object. Nothing is selected here.
void UiSystem::deselectIfChanged(GameObject* hit) {
    if (handlerInParents<Selectable>(hit) != selected_.get()) clearSelection();
}

// ---------------------------------------------------------------- queries

GameObject* UiSystem::raycast(Vec2 screen) {
    const auto hits = raycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<GameObject*> UiSystem::raycastAll(Vec2 screen) { return hitObjects(collectUiElements(world_), screen); }

std::vector<UiDrawItem> UiSystem::drawList() {
    const auto elements = collectUiElements(world_);
    // If several active selectables share a target graphic, the last one found sets its tint.
    std::unordered_map<const Graphic*, Color> tints;
    for (Selectable* s : world_.findObjectsOfType<Selectable>())
        if (s->isActiveAndEnabled())
            if (const Graphic* g = s->targetGraphic()) tints[g] = s->tintColor();
    std::vector<UiDrawItem> items;
    items.reserve(elements.size());
    for (const UiElement& el : elements) {
        // Works on a copy, so the graphic keeps its own colour. An alpha of 0.8 with a tint alpha
        // of 0.5 and a group alpha of 0.5 is drawn at 0.2.
        Color c = el.graphic->color;
        if (auto it = tints.find(el.graphic); it != tints.end()) {
            c.r *= it->second.r;
            c.g *= it->second.g;
            c.b *= it->second.b;
            c.a *= it->second.a;
        }
        c.a *= el.groupAlpha;
        items.push_back({el.object, el.graphic, screenCorners(el.frame), c, el.sortingOrder, frameScale(el.frame)});
    }
    return items;
}

const PointerEvent* UiSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // The down check matters for the mouse, whose record remains after its release.
    return it != pointers_.end() && it->second.down ? &it->second.event : nullptr;
}

}  // namespace mg
