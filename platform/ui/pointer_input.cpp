/*
 * Reduces one frame of latched input to an ordered list of pointer steps, keeping nothing between
 * calls. Each touch is translated from its phase and carries its finger id; with no touches, the
 * left button's edges and then the mouse delta decide what the mouse did.
 */
#include "platform/ui/pointer_input.h"

namespace mg {

std::vector<PointerStep> pointerSteps(const InputState& input) {
    std::vector<PointerStep> steps;
    if (!input.touches().empty()) {
        for (const Touch& t : input.touches()) {
            switch (t.phase) {
                case TouchPhase::Began: steps.push_back({t.fingerId, PointerAction::Press, t.position, true}); break;
                case TouchPhase::Moved: steps.push_back({t.fingerId, PointerAction::Move, t.position, true}); break;
                // A resting finger adds no step, so a frame of stationary touches returns an empty
                // list and still ignores the mouse.
                case TouchPhase::Stationary: break;
                case TouchPhase::Ended:
                case TouchPhase::Canceled: steps.push_back({t.fingerId, PointerAction::Release, t.position, true}); break;
            }
        }
        return steps;
    }
    const Vec2 at = input.mousePosition();
    const bool down = input.getMouseButtonDown(0);
    const bool up = input.getMouseButtonUp(0);
    auto add = [&](PointerAction a) { steps.push_back({kMousePointer, a, at, false}); };
    // Two edges in one frame carry no order of their own, so the held state settles it: still held
    // means the release came first.
    if (down && up) {
        if (input.getMouseButton(0)) {
            add(PointerAction::Release);
            add(PointerAction::Press);
        } else {
            add(PointerAction::Press);
            add(PointerAction::Release);
        }
    } else if (down) {
        add(PointerAction::Press);
    } else if (up) {
        add(PointerAction::Release);
    } else if (input.mouseDelta() != Vec2(0.0f)) {
        add(PointerAction::Move);
    }
    return steps;
}

}  // namespace mg
